// Preloading changes when pictures are decoded, never what the cache hands out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Texture.h"
#include "platform/common/PngWriter.h"

namespace {

namespace fs = std::filesystem;

// A folder of small pictures, each a different colour, and one file that only
// claims to be a picture.
struct PictureFolder {
    // One folder per process and test: ctest runs the tests side by side.
    fs::path dir = fs::temp_directory_path() /
                   ("velmora_cache_test_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> names;
    PictureFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        for (int i = 0; i < 24; ++i) {
            const int w = 8 + i, h = 5 + i % 7;
            std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
            for (size_t k = 0; k < px.size(); ++k) px[k] = static_cast<uint8_t>(k * 13 + i * 41);
            const std::string name = "p" + std::to_string(i) + ".png";
            std::string error;
            EXPECT_TRUE(platform::writePng((dir / name).string(), w, h, px.data(), error)) << error;
            names.push_back(name);
        }
        std::ofstream(dir / "broken.png") << "not a picture";
        std::ofstream(dir / "sub" / "deeper.png") << "not looked at";
        std::ofstream(dir / "notes.txt") << "not a picture either";
    }
    ~PictureFolder() { fs::remove_all(dir); }
};

TEST(TextureCache, PreloadedPicturesAreTheOnesGetWouldDecode) {
    PictureFolder folder;
    engine::TextureCache plain(folder.dir.string());
    std::vector<std::string> files = folder.names;
    files.push_back("broken.png");
    files.push_back("missing.png");
    // Asked for at once, while the workers are busy, and again after they are done.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "asked for during the preload" : "asked for after it");
        engine::TextureCache cache(folder.dir.string());
        cache.setWorkers(3);
        cache.preload(files);
        if (pass == 1)
            while (cache.isPreloading()) std::this_thread::yield();
        size_t adopted = cache.adoptPreloaded().size();
        for (const std::string& f : files) {
            const engine::Texture* a = cache.get(f);
            const engine::Texture* b = plain.get(f);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->widthPx(), b->widthPx()) << f;
            EXPECT_EQ(a->heightPx(), b->heightPx()) << f;
            EXPECT_TRUE(std::ranges::equal(cache.pixelsOf(a), b->pixels())) << f;
            EXPECT_EQ(a->isPlaceholder(), b->isPlaceholder()) << f;
            EXPECT_EQ(cache.get(f), a) << "decoded once: " << f;
        }
        adopted += cache.adoptPreloaded().size();
        EXPECT_LE(adopted, folder.names.size()) << "a picture adopted twice, or a broken one adopted";
        if (pass == 1) {
            EXPECT_EQ(adopted, folder.names.size());
        }
    }
}

TEST(TextureCache, ListsThePicturesOfItsFolderOnly) {
    PictureFolder folder;
    engine::TextureCache cache(folder.dir.string());
    std::vector<std::string> expected = folder.names;
    expected.push_back("broken.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(cache.pictureFiles(), expected);
    EXPECT_TRUE(engine::TextureCache("/nonexistent-folder").pictureFiles().empty());
}

TEST(TextureCache, ReleasedPixelsKeepTheSizeAndAGoneCacheStopsItsWorkers) {
    PictureFolder folder;
    {
        engine::TextureCache cache(folder.dir.string());
        const engine::Texture* t = cache.get(folder.names[3]);
        cache.releasePixels(t);
        EXPECT_TRUE(t->pixels().empty());
        EXPECT_EQ(t->widthPx(), 11);
        EXPECT_EQ(cache.get(folder.names[3]), t);
        // Destroyed with the workers still busy: they stop without touching it afterwards.
        cache.setWorkers(3);
        cache.preload(folder.names);
    }
}

}  // namespace
