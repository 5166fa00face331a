// Shots are checked by decoding their files with stb_image (through the
// engine), which implements inflate and the PNG filters independently.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/PngFile.h"
#include "platform/common/PngWriter.h"

namespace {

namespace fs = std::filesystem;

// Checks the PNG writer by round trip: builders make RGBA pictures in memory, the writer saves
// them, and the engine's decoder must return the same size and bytes. Pixels are four bytes each,
// row by row from the top, with no padding, so a buffer holds w * h * 4 bytes. Further tests bound
// the encoded size of a plain picture and cover refused input, where a failed write fills the
// error string and a failed encode returns an empty buffer.
struct Picture {
    const char* why;
    int w, h;
    std::vector<uint8_t> rgba;
};

// The standard fixes mt19937's output for a given seed, so a failing picture comes back identical
// on the next run.
Picture noise(const char* why, int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    Picture p{why, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (auto& b : p.rgba) b = static_cast<uint8_t>(rng());
    return p;
}

Picture gradient(const char* why, int w, int h) {
    Picture p{why, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
            // The max keeps a one-pixel side from dividing by zero. With w = 300, x = 150 gives
            // 38250 / 299 = 127 and x = 299 gives 255.
            q[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
            q[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
            q[2] = static_cast<uint8_t>((x * 7 + y * 3) & 0xFF);
            q[3] = static_cast<uint8_t>(x % 2 ? 255 : 128);
        }
    return p;
}

Picture flat(const char* why, int w, int h) {
    Picture p{why, w, h, {}};
    for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {30, 200, 90, 255});
    return p;
}

// Rows longer than deflate's 32 KiB window, with row 2 a copy of row 0: a
// matcher that forgets the window limit emits a distance no decoder accepts.
// Values scattered round 0 (mod 256) make the unfiltered row the cheapest, so
// the copy survives filtering.
Picture repeatedWideRows() {
    // A row is 8300 * 4 = 33,200 bytes, over the window's 32,768. With one filter byte per row,
    // row 2 starts 66,402 bytes after row 0.
    constexpr int w = 8300;
    std::mt19937 rng(7);
    auto row = [&] {
        std::vector<uint8_t> r(w * 4);
        // Gives -40 to 40, which the cast wraps to 216-255 and 0-40.
        for (auto& b : r) b = static_cast<uint8_t>(static_cast<int>(rng() % 81) - 40);
        return r;
    };
    // Both calls advance the same generator, so the second row differs from the first.
    const std::vector<uint8_t> first = row(), second = row();
    Picture p{"rows wider than the 32 KiB window, repeating two rows apart", w, 3, first};
    p.rgba.insert(p.rgba.end(), second.begin(), second.end());
    p.rgba.insert(p.rgba.end(), first.begin(), first.end());
    return p;
}

std::string tempPath(const std::string& name) { return (fs::temp_directory_path() / name).string(); }

TEST(PngWriter, FilesDecodeToTheSamePixels) {
    const Picture cases[] = {
        noise("noise: every literal, including the 9-bit ones (144-255)", 37, 23, 1),
        gradient("gradient: the Sub, Up, Average and Paeth filters all win somewhere", 300, 200),
        flat("one colour: long matches, up to the longest length 258", 640, 40),
        flat("a single pixel", 1, 1),
        noise("one row, one column", 1, 50, 3),
        repeatedWideRows(),
    };
    for (const Picture& p : cases) {
        SCOPED_TRACE(p.why);
        const std::string path = tempPath("velmora_pngwriter_test.png");
        std::string error;
        ASSERT_TRUE(platform::writePng(path, p.w, p.h, p.rgba.data(), error)) << error;
        int w = 0, h = 0;
        std::vector<uint8_t> back;
        ASSERT_TRUE(engine::decodePng(path, w, h, back));
        EXPECT_EQ(w, p.w);
        EXPECT_EQ(h, p.h);
        // Must stop the test on a mismatch, since the loop below indexes both buffers by back's
        // size.
        ASSERT_EQ(back.size(), p.rgba.size());
        // Reports one offset instead of a failure per byte; reaching back.size() means no
        // difference. Offset 10 would be pixel 2, blue.
        size_t firstDiff = 0;
        while (firstDiff < back.size() && back[firstDiff] == p.rgba[firstDiff]) ++firstDiff;
        EXPECT_EQ(firstDiff, back.size()) << "first differing byte at " << firstDiff;
        fs::remove(path);
    }
}

TEST(PngWriter, FlatPicturesCompress) {
    // A screenshot of a plain room must not cost its raw size on disk.
    const Picture p = flat("", 640, 1136);
    const auto png = platform::encodePng(p.w, p.h, p.rgba.data());
    // The raw picture is 2,908,160 bytes, so the limit is 58,163.
    EXPECT_LT(png.size(), p.rgba.size() / 50);
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    const Picture p = flat("", 4, 4);
    std::string error;
    EXPECT_FALSE(platform::writePng("/nonexistent-folder/x/shot.png", 4, 4, p.rgba.data(), error));
    EXPECT_NE(error.find("/nonexistent-folder/x/shot.png"), std::string::npos) << error;
    // Cleared so that the text checked below can come only from the zero-width call.
    error.clear();
    EXPECT_FALSE(platform::writePng(tempPath("velmora_zero.png"), 0, 4, p.rgba.data(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(tempPath("velmora_zero.png")));
    EXPECT_TRUE(platform::encodePng(-3, 4, p.rgba.data()).empty());
    EXPECT_TRUE(platform::encodePng(4, 4, nullptr).empty());
}

}  // namespace
