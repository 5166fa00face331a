// The desktop decodes the first frame's pictures before the window is up and
// hands them to the director's cache: what the scene then gets must be what
// the cache would have decoded itself, and a file that cannot be read must
// still be reported by the cache as always.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EarlyPictures.h"
#include "engine/TextureCache.h"
#include "platform/common/PngWriter.h"

namespace {

namespace fs = std::filesystem;

struct EarlyPicturesTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("velmora_early_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir);
        std::vector<uint8_t> px(6 * 4 * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7);
        std::string error;
        ASSERT_TRUE(platform::writePng((dir / "a.png").string(), 6, 4, px.data(), error)) << error;
        std::FILE* f = std::fopen((dir / "broken.png").c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(EarlyPicturesTest, TheCacheGetsWhatItWouldHaveDecodedAndStillReportsWhatItCannotRead) {
    engine::TextureCache cache(dir.string());
    desktop::EarlyPictures early(dir.string(), {"a.png", "missing.png", "broken.png"});
    early.handTo(cache);

    const engine::Texture* a = cache.get("a.png");
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->isPlaceholder());
    EXPECT_EQ(a->widthPx(), 6);
    EXPECT_EQ(a->heightPx(), 4);
    engine::TextureCache plain(dir.string());
    const engine::Texture* own = plain.get("a.png");
    EXPECT_TRUE(std::ranges::equal(a->pixels(), own->pixels()));
    ASSERT_TRUE(a->seenPart()) << "looked through on the thread, not in the first frame";
    const engine::SeenPart seen = engine::seenPartOf(own->pixels(), 6, 4);
    EXPECT_EQ(a->seenPart()->covers, seen.covers);
    EXPECT_EQ(a->seenPart()->u1, seen.u1);
    EXPECT_EQ(cache.get("a.png"), a);  // adopted once, then cached like any other

    testing::internal::CaptureStderr();
    const engine::Texture* missing = cache.get("missing.png");
    const engine::Texture* broken = cache.get("broken.png");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_TRUE(broken->isPlaceholder());
    EXPECT_NE(said.find("missing.png"), std::string::npos) << said;
    EXPECT_NE(said.find("broken.png"), std::string::npos) << said;
}

TEST_F(EarlyPicturesTest, APictureTheCacheAlreadyHoldsIsKept) {
    engine::TextureCache cache(dir.string());
    const engine::Texture* first = cache.get("a.png");
    desktop::EarlyPictures early(dir.string(), {"a.png"});
    early.handTo(cache);
    EXPECT_EQ(cache.get("a.png"), first);  // sprites made before keep a live texture
}

TEST_F(EarlyPicturesTest, LeftUntakenItJoinsItsThreadOnDestruction) {
    desktop::EarlyPictures early(dir.string(), {"a.png", "a.png"});
    SUCCEED();  // a joinable thread at destruction would terminate the test
}

}  // namespace
