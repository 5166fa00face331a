// Preloading changes when pictures are decoded, never what the cache hands out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <set>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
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
    // Holds the 24 decodable pictures alone; a test that wants broken.png or a missing file adds
    // that name itself.
    std::vector<std::string> names;
    PictureFolder() {
        // Clears what an earlier run that ended before its destructor may have left under the same
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        for (int i = 0; i < 24; ++i) {
            // Widths run from 8 to 31 and heights from 5 to 11. Later tests count on the numbers:
            // picture 3 is 11 wide, picture 4 is 12 x 9.
            const int w = 8 + i, h = 5 + i % 7;
            std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
            // The cast keeps the low byte. Since i * 41 differs modulo 256 for all 24 values of i,
            // two pictures differ at every byte offset they share, so mixed-up pictures cannot
            // compare equal. Alpha varies in the same way.
            for (size_t k = 0; k < px.size(); ++k) px[k] = static_cast<uint8_t>(k * 13 + i * 41);
            const std::string name = "p" + std::to_string(i) + ".png";
            std::string error;
            // EXPECT, not ASSERT: an ASSERT returns from its function, which a constructor does
            // not allow.
            EXPECT_TRUE(platform::writePng((dir / name).string(), w, h, px.data(), error)) << error;
            names.push_back(name);
        }
        std::ofstream(dir / "broken.png") << "not a picture";
        // Shows that listing stays out of subfolders. Each temporary stream closes at the end of
        // its statement, so the files are complete on disk before a test starts.
        std::ofstream(dir / "sub" / "deeper.png") << "not looked at";
        std::ofstream(dir / "notes.txt") << "not a picture either";
    }
    ~PictureFolder() { fs::remove_all(dir); }
};

TEST(TextureCache, PreloadedPicturesAreTheOnesGetWouldDecode) {
    PictureFolder folder;
    // The reference: a cache without workers, which decodes inside get().
    engine::TextureCache plain(folder.dir.string());
    std::vector<std::string> files = folder.names;
    files.push_back("broken.png");
    files.push_back("missing.png");
    // Asked for at once, while the workers are busy, and again after they are done.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "asked for during the preload" : "asked for after it");
        engine::TextureCache cache(folder.dir.string());
        // Workers have to be set before preload(), which does nothing without them.
        cache.setWorkers(3);
        cache.preload(files);
        if (pass == 1)
            while (cache.isPreloading()) std::this_thread::yield();
        // In the first pass this may be any number up to 24, depending on how far the workers have
        // got.
        size_t adopted = cache.adoptPreloaded().size();
        for (const std::string& f : files) {
            const engine::Texture* a = cache.get(f);
            const engine::Texture* b = plain.get(f);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->widthPx(), b->widthPx()) << f;
            EXPECT_EQ(a->heightPx(), b->heightPx()) << f;
            // Goes through pixelsOf() and not a->pixels(), because a picture asked for during the
            // preload may still be pending with no pixels of its own. The placeholder check comes
            // after it for the same reason: by then the decode has been settled.
            EXPECT_TRUE(std::ranges::equal(cache.pixelsOf(a), b->pixels())) << f;
            EXPECT_EQ(a->isPlaceholder(), b->isPlaceholder()) << f;
            EXPECT_EQ(cache.get(f), a) << "decoded once: " << f;
        }
        // Picks up what was finished since the first call. The two counts together must not exceed
        // the 24 good pictures, although 26 names were preloaded.
        adopted += cache.adoptPreloaded().size();
        EXPECT_LE(adopted, folder.names.size()) << "a picture adopted twice, or a broken one adopted";
        if (pass == 1) {
            // Exact only here, since all decoding was over before the first get().
            EXPECT_EQ(adopted, folder.names.size());
        }
    }
}

TEST(TextureCache, ListsThePicturesOfItsFolderOnly) {
    PictureFolder folder;
    engine::TextureCache cache(folder.dir.string());
    std::vector<std::string> expected = folder.names;
    // Listing goes by the file's name, not its content: broken.png holds plain text just as
    // notes.txt does, yet it belongs in the list.
    expected.push_back("broken.png");
    // The comparison below is exact, so the cache has to return its list in string order: p1.png,
    // p10.png, p11.png and so on, with p2.png after p19.png.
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
        // Picture 3 is 8 + 3 = 11 wide; the size outlives the pixels.
        EXPECT_EQ(t->widthPx(), 11);
        // Releasing pixels does not drop the entry, so pointers already handed out stay the
        // cache's own.
        EXPECT_EQ(cache.get(folder.names[3]), t);
        // Destroyed with the workers still busy: they stop without touching it afterwards.
        cache.setWorkers(3);
        // The cache is destroyed at the next brace, while the folder still exists. Nothing is
        // asserted afterwards: a worker that outlived the cache would show as a crash or a
        // sanitizer report.
        cache.preload(folder.names);
    }
}

// Waits without adopting anything; the finished pictures are still to be fetched with
// adoptPreloaded() or pixelsOf().
void waitForWorkers(engine::TextureCache& cache) {
    while (cache.isPreloading()) std::this_thread::yield();
}

// The whole expected output, newline included. Tests compare all of the captured stderr with it,
// so a second report or any other line fails them too.
std::string placeholderLine(const PictureFolder& folder, const std::string& file) {
    return "engine: cannot load picture " + folder.dir.string() + "/" + file + "; showing a placeholder\n";
}

// A picture asked for before it is decoded comes at once at its file's size;
// however it then gets its pixels, they are the ones decoded on the spot, in
// the same texture.
TEST(TextureCache, WithWorkersAPictureComesAtItsSizeAndGetsTheSamePixelsLater) {
    PictureFolder folder;
    engine::TextureCache plain(folder.dir.string());
    // Turns the fields into a tuple so that one comparison covers them all. The floats are
    // compared exactly, as both sides are worked out from the same pixels.
    const auto parts = [](const engine::SeenPart& s) { return std::make_tuple(s.covers, s.uniform, s.u0, s.v0, s.u1, s.v1); };
    enum Way { AskedAtOnce, AdoptedWhenDone, AskedWhenDone };
    for (Way way : {AskedAtOnce, AdoptedWhenDone, AskedWhenDone}) {
        SCOPED_TRACE(way == AskedAtOnce       ? "drawn at once, its worker perhaps not begun"
                     : way == AdoptedWhenDone ? "adopted for upload once the workers are done"
                                              : "drawn once the workers are done");
        engine::TextureCache cache(folder.dir.string());
        cache.setWorkers(2);
        std::vector<const engine::Texture*> handed;
        for (const std::string& f : folder.names) {
            const engine::Texture* t = cache.get(f);
            const engine::Texture* p = plain.get(f);
            // Must hold however fast the workers are: a finished decode does not change the
            // texture until the caller asks through pixelsOf() or adoptPreloaded().
            ASSERT_TRUE(t->isPending()) << f;
            EXPECT_FALSE(t->isPlaceholder()) << f;
            EXPECT_EQ(t->widthPx(), p->widthPx()) << f;
            EXPECT_EQ(t->heightPx(), p->heightPx()) << f;
            EXPECT_TRUE(t->pixels().empty()) << f;
            handed.push_back(t);
            if (way == AskedAtOnce) {
                // Has to give the right pixels whether the worker is done, halfway or not begun.
                EXPECT_TRUE(std::ranges::equal(cache.pixelsOf(t), p->pixels())) << f;
            }
        }
        if (way != AskedAtOnce) waitForWorkers(cache);
        if (way == AdoptedWhenDone) {
            const std::vector<const engine::Texture*> adopted = cache.adoptPreloaded();
            // Compared as sets because the order of adoption depends on which worker finishes
            // first.
            EXPECT_EQ(std::set(adopted.begin(), adopted.end()), std::set(handed.begin(), handed.end()));
        }
        for (size_t i = 0; i < handed.size(); ++i) {
            const std::string& f = folder.names[i];
            // For the pictures drawn at once this is the second request, which must give the same
            // pixels again.
            EXPECT_TRUE(std::ranges::equal(cache.pixelsOf(handed[i]), plain.get(f)->pixels())) << f;
            EXPECT_FALSE(handed[i]->isPending()) << f;
            EXPECT_TRUE(std::ranges::equal(handed[i]->pixels(), plain.get(f)->pixels())) << "kept: " << f;
            // What its worker saw of it is what a renderer would see on the spot
            // (decoded on the spot, the renderer looks for itself).
            const engine::SeenPart here = engine::seenPartOf(plain.get(f)->pixels(), handed[i]->widthPx(),
                                                             handed[i]->heightPx());
            // After waiting, every picture was decoded by a worker, so the seen part must be
            // there. Drawn at once, it may be null, and is compared below only if a worker got
            // there first.
            if (way != AskedAtOnce) {
                ASSERT_NE(handed[i]->seenPart(), nullptr) << f;
            }
            if (handed[i]->seenPart()) {
                EXPECT_EQ(parts(*handed[i]->seenPart()), parts(here)) << f;
            }
            EXPECT_EQ(cache.get(f), handed[i]) << "the same texture: " << f;
        }
        // Holds for all three ways: pixels fetched through pixelsOf() count as handed over too, so
        // nothing is left to adopt.
        EXPECT_TRUE(cache.adoptPreloaded().empty()) << "each picture is handed over once";
    }
}

TEST(TextureCache, WithoutWorkersPicturesAreDecodedWhenAskedForAndNothingIsPreloaded) {
    PictureFolder folder;
    engine::TextureCache cache(folder.dir.string());
    cache.preload(folder.names);
    EXPECT_FALSE(cache.isPreloading());
    EXPECT_TRUE(cache.adoptPreloaded().empty());
    const engine::Texture* t = cache.get(folder.names[5]);
    EXPECT_FALSE(t->isPending());
    // Four bytes a pixel: picture 5 is 13 x 10, so 520 bytes.
    EXPECT_EQ(t->pixels().size(), static_cast<size_t>(t->widthPx()) * t->heightPx() * 4);
    // Same address, not just equal content: pixelsOf() gives a view of the texture's own pixels,
    // not a copy.
    EXPECT_EQ(cache.pixelsOf(t).data(), t->pixels().data());
}

// With a backlog, pictures asked for wait for room as preloads do, one
// decoded while the one before waits for its upload, the largest first: a
// stage's pictures are held about once (decoded or in the GL, not both). One
// drawn before its turn is decoded there and then, the same.
TEST(TextureCache, PicturesAskedForWaitForRoomTheLargestFirst) {
    PictureFolder folder;
    engine::TextureCache plain(folder.dir.string());
    engine::TextureCache cache(folder.dir.string());
    cache.setWorkers(2);
    cache.setPreloadBacklog(1);  // one picture at a time, being decoded or waiting
    // A preload decoded and not yet taken fills the backlog: what is asked for now waits.
    cache.preload({folder.names[0]});
    waitForWorkers(cache);
    // 10 x 7, 28 x 11, 18 x 8 and 13 x 10 pixels.
    const std::vector<std::string> asked = {folder.names[2], folder.names[20], folder.names[10], folder.names[5]};
    std::vector<const engine::Texture*> handed;
    for (const std::string& f : asked) handed.push_back(cache.get(f));
    EXPECT_TRUE(std::ranges::equal(cache.pixelsOf(handed[3]), plain.get(asked[3])->pixels())) << "drawn while waiting";
    std::vector<std::string> order;
    while (order.size() < 4) {
        // One at a time, as a renderer uploads them: each taken makes room for the next.
        for (const engine::Texture* t : cache.adoptPreloaded(1)) {
            order.push_back(t->name());
            EXPECT_TRUE(std::ranges::equal(t->pixels(), plain.get(t->name())->pixels())) << t->name();
        }
        std::this_thread::yield();
    }
    EXPECT_EQ(order, (std::vector<std::string>{folder.names[0], asked[1], asked[2], asked[0]}));
    EXPECT_FALSE(cache.isPreloading());
}

// The game's director preloads only what it is told to, and only with workers.
TEST(TextureCache, TheDirectorPreloadsThePicturesItIsToldTo) {
    PictureFolder folder;
    // A prefix test: rfind from position 0 can match only at the start. It turns away p1 and p10
    // to p19, which leaves 13 of the 24 pictures, and it lets broken.png through.
    const auto wanted = [](const std::string& f) { return f.rfind("p1", 0) != 0; };
    for (unsigned workers : {0u, 2u}) {
        SCOPED_TRACE(workers);
        engine::Director director(folder.dir.string());
        // Comes before preloadPictures(), which needs to know whether there are workers to give
        // the files to.
        director.setPreloadWorkers(workers);
        director.preloadPictures(wanted);
        engine::TextureCache& cache = director.textures();
        EXPECT_EQ(cache.workers(), workers);
        waitForWorkers(cache);
        std::set<std::string> adopted;
        for (const engine::Texture* t : cache.adoptPreloaded()) adopted.insert(t->name());
        std::set<std::string> expected;
        // Without workers the expected set stays empty.
        if (workers > 0)
            for (const std::string& f : folder.names)
                if (wanted(f)) expected.insert(f);
        EXPECT_EQ(adopted, expected) << "the broken file is left to get(), which reports it";
    }
}

// What a PNG file says before its pixels: signature, then the IHDR chunk.
std::vector<char> fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Replaces the whole file. The temporary stream is flushed and closed when the statement ends, so
// the file can be read straight afterwards.
void writeBytes(const fs::path& p, const std::vector<char>& bytes) {
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// The checksum a PNG chunk ends with, worked out bit by bit without a table.
uint32_t crc32(const char* data, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be
        // sign-extended and flip the upper 24 bits as well.
        c ^= static_cast<uint8_t>(data[i]);
        // 0u - (c & 1u) is all ones when the lowest bit is set and zero when it is not, so the
        // constant is mixed in only when a one is shifted out.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}
// Overwrites four bytes that must already exist, highest first: 8300 is 0x206c and becomes 00 00
// 20 6c.
void putBigEndian(std::vector<char>& bytes, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(v >> (24 - 8 * k));
}
constexpr size_t kHeaderBytes = 33;  // signature (8), IHDR length, type, 13 bytes of data, CRC

// What is not preloaded has its header read ahead on the workers: a scene
// asking for it later opens no file, and one gone meanwhile still ends as the
// placeholder with the usual line. Without workers nothing is read ahead.
TEST(TextureCache, TheDirectorReadsTheHeadersOfWhatItDoesNotPreload) {
    PictureFolder folder;
    const std::string later = "p13.png", gone = "p17.png";
    const auto wanted = [&](const std::string& f) { return f != later && f != gone; };
    engine::TextureCache plain(folder.dir.string());
    const engine::Texture* laterPlain = plain.get(later);
    const int goneW = plain.get(gone)->widthPx(), goneH = plain.get(gone)->heightPx();
    // Kept because each round deletes the file and the next one needs it back.
    const std::vector<char> goneBytes = fileBytes(folder.dir / gone);
    const auto placeholder = engine::makePlaceholderTexture(gone);
    for (unsigned workers : {0u, 2u}) {
        SCOPED_TRACE(workers);
        // Has to happen before preloadPictures(), whose workers read the header from this file.
        writeBytes(folder.dir / gone, goneBytes);
        engine::Director director(folder.dir.string());
        director.setPreloadWorkers(workers);
        director.preloadPictures(wanted);
        engine::TextureCache& cache = director.textures();
        // The wait covers the header reads as well. Without it the file could be removed before
        // its header was read, and get() would have no size to hand out.
        waitForWorkers(cache);
        fs::remove(folder.dir / gone);
        // Capturing starts before get(), because without workers it is get() itself that finds the
        // file gone and reports it.
        testing::internal::CaptureStderr();
        const engine::Texture* t = cache.get(gone);
        if (workers > 0) {
            EXPECT_TRUE(t->isPending());
            EXPECT_EQ(t->widthPx(), goneW);
            EXPECT_EQ(t->heightPx(), goneH);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing found out yet";
            // Reading the captured text ended the capture, so a new one is needed for the report
            // that pixelsOf() makes.
            testing::internal::CaptureStderr();
        }
        EXPECT_TRUE(std::ranges::equal(cache.pixelsOf(t), placeholder->pixels()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), placeholderLine(folder, gone));
        EXPECT_TRUE(t->isPlaceholder());
        const engine::Texture* l = cache.get(later);
        // Known by its header only: with workers it is handed out pending, without them it is
        // decoded inside get().
        EXPECT_EQ(l->isPending(), workers > 0);
        EXPECT_TRUE(std::ranges::equal(cache.pixelsOf(l), laterPlain->pixels()));
    }
}

// A header that reads, with data after it that does not decode: the picture
// is handed out at the header's size and becomes the placeholder once its
// decode fails, with the usual line, however it is found out.
TEST(TextureCache, DataThatFailsAfterAGoodHeaderGivesThePlaceholder) {
    PictureFolder folder;
    std::vector<char> bytes = fileBytes(folder.dir / folder.names[4]);  // 12 x 9
    // Keeps the signature and the complete IHDR chunk, so the size still reads as 12 x 9 while the
    // original pixel data is gone.
    bytes.resize(kHeaderBytes);
    const std::string junk = "\x00\x00\x00\x20IDATthis is not deflate data at all, not even close";
    bytes.insert(bytes.end(), junk.begin(), junk.end());
    writeBytes(folder.dir / "corrupt.png", bytes);
    enum Way { Drawn, Adopted, NoWorkers };
    for (Way way : {Drawn, Adopted, NoWorkers}) {
        SCOPED_TRACE(way == Drawn ? "drawn" : way == Adopted ? "adopted for upload" : "no workers");
        engine::TextureCache cache(folder.dir.string());
        if (way != NoWorkers) cache.setWorkers(2);
        testing::internal::CaptureStderr();
        const engine::Texture* t = cache.get("corrupt.png");
        if (way != NoWorkers) {
            EXPECT_TRUE(t->isPending());
            EXPECT_FALSE(t->isPlaceholder());
            EXPECT_EQ(t->widthPx(), 12);
            EXPECT_EQ(t->heightPx(), 9);
            if (way == Adopted) {
                waitForWorkers(cache);
                // A picture already handed out is adopted even if its decode failed, since its
                // holder needs the new pixels. A broken file that nobody has asked for is not
                // adopted.
                EXPECT_EQ(cache.adoptPreloaded(), std::vector<const engine::Texture*>{t});
            }
        }
        const std::span<const uint8_t> px = cache.pixelsOf(t);
        // One line in all, whether get(), adoptPreloaded() or pixelsOf() found the failure.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), placeholderLine(folder, "corrupt.png"));
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_FALSE(t->isPending());
        EXPECT_EQ(t->seenPart(), nullptr) << "nothing seen of the data that failed";
        const auto placeholder = engine::makePlaceholderTexture("corrupt.png");
        // The size changes along with the pixels, so a size read while the picture was pending may
        // not be final.
        EXPECT_EQ(t->widthPx(), placeholder->widthPx());
        EXPECT_TRUE(std::ranges::equal(px, placeholder->pixels()));
        EXPECT_EQ(cache.get("corrupt.png"), t);
    }
}

// A header may not claim what no picture of the game needs: such a file is
// unreadable at once, before anything is allocated for it.
TEST(TextureCache, AHeaderClaimingAnAbsurdSizeIsRefused) {
    PictureFolder folder;
    struct Case {
        const char* why;
        uint32_t w, h;
        bool readable;
    };
    // Side and total are limited separately. 100000 x 10 is only a million pixels, so its side
    // gets it refused; 5000 x 5000 has shorter sides than the accepted 8300 x 3, so its total
    // does.
    const Case cases[] = {
        {"the size it has", 12, 9, true},
        {"a wide but modest picture", 8300, 3, true},
        {"a side beyond any GL's", 100000, 10, false},
        {"sides within reach, 25 million pixels in all", 5000, 5000, false},
        {"as wide as the decoder itself allows", 1u << 24, 1u << 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<char> bytes = fileBytes(folder.dir / folder.names[4]);
        // Width sits at 16, after the signature (8), length (4) and type (4), and height at 20.
        // The 13 data bytes end at 29, where the checksum goes.
        putBigEndian(bytes, 16, c.w);
        putBigEndian(bytes, 20, c.h);
        // Covers type and data, 4 + 13 = 17 bytes from offset 12, and so must come after both
        // sizes are written. With a stale checksum a refusal might not be due to the size.
        putBigEndian(bytes, 29, crc32(&bytes[12], 17));
        writeBytes(folder.dir / "claims.png", bytes);
        int w = 0, h = 0;
        EXPECT_EQ(engine::readPngSize((folder.dir / "claims.png").string(), w, h), c.readable);
        if (c.readable) continue;
        for (unsigned workers : {0u, 2u}) {
            engine::TextureCache cache(folder.dir.string());
            cache.setWorkers(workers);
            testing::internal::CaptureStderr();
            const engine::Texture* t = cache.get("claims.png");
            // Reported by get() itself even with workers: without an accepted size there is
            // nothing to hand out as pending.
            EXPECT_EQ(testing::internal::GetCapturedStderr(), placeholderLine(folder, "claims.png")) << workers;
            EXPECT_TRUE(t->isPlaceholder()) << workers;
            EXPECT_FALSE(t->isPending()) << workers;
        }
    }
}

// A stage's pictures go when it is left, those other stages asked for too;
// what was asked for under no stage, or the new scene shows, stays; one let go comes back with the same pixels at
// the same address, whether workers decode it again or its draw does.
TEST(TextureCache, PicturesOfOneGroupAloneAreLetGoAndComeBackTheSame) {
    PictureFolder folder;
    engine::TextureCache plain(folder.dir.string());
    const std::vector<std::string>& n = folder.names;
    for (unsigned workers : {0u, 2u}) {
        SCOPED_TRACE(workers);
        engine::TextureCache cache(folder.dir.string());
        cache.setWorkers(workers);
        cache.setGroup(3);
        const engine::Texture* own = cache.get(n[0]);
        const engine::Texture* alsoFour = cache.get(n[1]);
        const engine::Texture* shown = cache.get(n[2]);
        cache.setGroup(0);
        const engine::Texture* shared = cache.get(n[3]);
        cache.setGroup(3);
        EXPECT_EQ(cache.get(n[3]), shared);
        cache.setGroup(4);
        EXPECT_EQ(cache.get(n[1]), alsoFour);
        for (const engine::Texture* t : {own, alsoFour, shown, shared}) ASSERT_FALSE(cache.pixelsOf(t).empty());
        const std::vector<uint8_t> before(own->pixels().begin(), own->pixels().end());

        cache.letGo(3, {shown});
        std::vector<uint32_t> gone = cache.takeGone();
        std::sort(gone.begin(), gone.end());
        EXPECT_EQ(gone, (std::vector<uint32_t>{own->uid(), alsoFour->uid()}));
        EXPECT_TRUE(cache.takeGone().empty()) << "told once";
        EXPECT_TRUE(own->pixels().empty());
        EXPECT_TRUE(own->isPending());
        EXPECT_EQ(own->widthPx(), plain.get(n[0])->widthPx()) << "a let-go picture keeps its size";
        for (const engine::Texture* t : {shown, shared}) EXPECT_FALSE(t->pixels().empty()) << t->name();
        cache.letGo(3, {});
        EXPECT_EQ(cache.takeGone(), std::vector<uint32_t>{shown->uid()}) << "what was shown goes once it is not";

        // Back: asked for again (decoded ahead with workers) and drawn.
        EXPECT_EQ(cache.get(n[0]), own);
        if (workers) {
            waitForWorkers(cache);
            EXPECT_EQ(cache.adoptPreloaded(), std::vector<const engine::Texture*>{own});
        }
        const std::span<const uint8_t> after = cache.pixelsOf(own);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin(), after.end()));
        EXPECT_FALSE(own->isPending());
        // Drawn without being asked for (a node that kept it): decoded on the spot.
        EXPECT_FALSE(cache.pixelsOf(shown).empty());
    }
}

// The Director lets a scene's group go when a scene of another group takes
// over, after the fade, and keeps it for a scene of the same group (a retry).
TEST(TextureCache, TheDirectorLetsALeftGroupGoButNotOnARetry) {
    PictureFolder folder;
    engine::Director director(folder.dir.string());
    engine::TextureCache& cache = director.textures();
    const auto stageScene = [&](int group, const std::string& picture) {
        cache.setGroup(group);
        auto scene = engine::Scene::create("S" + std::to_string(group));
        scene->addChild(engine::Sprite::create(picture));
        scene->setPictureGroup(group);
        cache.setGroup(0);
        return scene;
    };
    director.runWithScene(stageScene(7, folder.names[0]));
    const engine::Texture* seven = cache.get(folder.names[0]);
    cache.setGroup(7);
    const engine::Texture* later = cache.get(folder.names[1]);  // asked for during play
    director.replaceSceneWithFade(stageScene(7, folder.names[0]), 1.0f);
    for (int i = 0; i < 70; ++i) director.mainLoop(1 / 60.0f);
    EXPECT_TRUE(cache.takeGone().empty()) << "a retry keeps them";
    director.replaceSceneWithFade(stageScene(8, folder.names[2]), 1.0f);
    for (int i = 0; i < 30; ++i) director.mainLoop(1 / 60.0f);
    EXPECT_TRUE(cache.takeGone().empty()) << "kept through the fade";
    for (int i = 0; i < 40; ++i) director.mainLoop(1 / 60.0f);
    std::vector<uint32_t> gone = cache.takeGone();
    std::sort(gone.begin(), gone.end());
    std::vector<uint32_t> want{seven->uid(), later->uid()};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(gone, want);
    EXPECT_EQ(cache.group(), 8);
}

}  // namespace
