// The GLES2 renderer: each case draws a frame and reads its pixels back.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/TextureCache.h"
#include "platform/common/GlesRenderer.h"
#include "platform/common/PngWriter.h"
#include "tests/TempDir.h"
#include "tests/platform/common/DrawnFrame.h"

namespace {

using namespace drawntest;

// A 2 x 2 picture of red, green, blue and white quadrants.
void writeQuadrants(const std::filesystem::path& file) {
    static const uint8_t quadrants[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string error;
    ASSERT_TRUE(platform::writePng(file.string(), 2, 2, quadrants, error)) << error;
}

// The shared off-screen renderer goes back to no cache, no loader and no
// pictures, so the next case finds it as made.
struct Unhook {
    platform::GlesRenderer* r;
    ~Unhook() {
        r->setTextureCache(nullptr);
        r->setLoader(nullptr);
        r->forgetTextures();
    }
};

// Warming up draws once with every program and state: nothing of it may show
// (the desktop's back buffer keeps its last frame and repaints only parts),
// and the frames drawn after it must come out as before.
TEST(GlesRenderer, WarmingUpShowsNothingAndLeavesLaterFramesAsTheyWere) {
    const engine::Texture opaque("white.png", 2, 2, std::vector<uint8_t>(16, 255));
    const std::vector<DrawQuad> quads = {quad(0, 0, 40, 40, 1, 0, 0), quad(5, 5, 20, 20, 1, 1, 1, 0.5f, &opaque),
                                         quad(20, 20, 35, 35, 0, 0, 1, 0.5f)};
    Frame f({40, 40}, {40, 40});
    DRAW_OR_SKIP(f, quads);
    std::vector<Rgba> before;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) before.push_back(f.at(x, y));
    std::string error;
    platform::GlesRenderer* renderer = platform::offscreenTarget(40, 40, error);
    ASSERT_TRUE(renderer) << error;
    for (int steps = 0; renderer->warmUpNext(); ++steps) ASSERT_LT(steps, 100) << "warming up never ends";
    std::vector<uint8_t> kept(40 * 40 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 40, 40, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
    DRAW_OR_SKIP(f, quads);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const Rgba want = before[static_cast<size_t>(y) * 40 + x];
            const uint8_t* k = &kept[(static_cast<size_t>(39 - y) * 40 + x) * 4];
            ASSERT_TRUE(near({k[0], k[1], k[2], k[3]}, want, 0)) << "kept, at " << x << ", " << y;
            ASSERT_TRUE(near(f.at(x, y), want, 0)) << "drawn again, at " << x << ", " << y;
        }
}

// The browser's renderer is its canvas' sole user and keeps what it set from
// one frame to the next. Each frame must come out as one drawn with everything
// set again, whatever came before it: other pictures, blending or not, the
// circle clip, a fit with bars or without, an overlay, the warm-up's pieces
// between frames (as the page runs them).
TEST(GlesRenderer, ASoleUserKeepsItsStateFromFrameToFrameAndDrawsTheSame) {
    const engine::Texture quadrants("quadrants", 2, 2,
                                    {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    const engine::Texture green("green", 2, 1, {0, 255, 0, 255, 0, 128, 0, 255});
    DrawQuad clipped = quad(0, 0, 50, 50, 1, 1, 1, 1, &quadrants);
    clipped.clip = {{25, 25}, 12};
    const std::vector<DrawQuad> first = {quad(-20, -20, 70, 70, 1, 0, 0), quad(5, 5, 20, 20, 1, 1, 1, 0.5f, &quadrants),
                                         quad(20, 20, 45, 45, 1, 1, 1, 1, &green)};
    const std::vector<DrawQuad> second = {quad(0, 0, 25, 50, 1, 1, 1, 1, &green), clipped,
                                          quad(10, 10, 40, 40, 0, 0, 1, 0.5f)};
    // Green first, as the frame before ended, then a picture uploaded only now.
    const engine::Texture blue("blue", 1, 2, {0, 0, 255, 255, 0, 0, 128, 255});
    const std::vector<DrawQuad> third = {quad(0, 0, 50, 75, 1, 1, 1, 1, &green), quad(10, 10, 30, 30, 1, 1, 1, 1, &blue)};
    engine::DrawList over;
    over.quads = {quad(0, 0, 10, 10, 1, 1, 1, 0.5f, &green), quad(30, 30, 50, 50, 1, 1, 0)};
    const struct Step {
        Size design;
        const std::vector<DrawQuad>* quads;
        bool overlay;
    } steps[] = {{{50, 50}, &first, false},   {{100, 150}, &second, true}, {{50, 50}, &second, false},
                 {{100, 150}, &first, false}, {{100, 150}, &third, false}, {{50, 50}, &first, true},
                 {{50, 75}, &second, false}};
    constexpr int kW = 100, kH = 150;
    const auto drawSteps = [&](bool sole, std::vector<std::vector<uint8_t>>& shots) {
        std::string error;
        platform::GlesRenderer* renderer = platform::offscreenTarget(kW, kH, error);
        if (!renderer || !renderer->init(error)) return false;  // not warmed up yet
        renderer->setSoleUser(sole);
        for (const Step& step : steps) {
            const bool warm = shots.size() % 2 == 0;  // after every other frame
            Frame f({kW, kH}, step.design);
            if (!f.draw(*step.quads)) break;
            if (step.overlay) renderer->drawOver(over, platform::ViewFit::of(f.director()), kW, kH);
            std::vector<uint8_t> px(kW * kH * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
            shots.push_back(std::move(px));
            for (int piece = 0; warm && piece < 3; ++piece) renderer->warmUpNext();
        }
        renderer->setSoleUser(false);
        return shots.size() == std::size(steps);
    };
    std::vector<std::vector<uint8_t>> everyTime, kept;
    if (!drawSteps(false, everyTime)) GTEST_SKIP() << "no off-screen GL";
    ASSERT_TRUE(drawSteps(true, kept));
    for (size_t i = 0; i < std::size(steps); ++i) EXPECT_TRUE(kept[i] == everyTime[i]) << "frame " << i;
}

TEST(GlesRenderer, TexturesShowUprightWithVFromTheTop) {
    // 2 x 2 texture, top row first: red, green / blue, white.
    const engine::Texture t("quadrants", 2, 2,
                            {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    Frame f({100, 100}, {50, 50});
    DRAW_OR_SKIP(f, {quad(0, 0, 50, 50, 1, 1, 1, 1, &t)});
    // Quadrant centres sit half a pixel from texel centres: linear filtering
    // mixes in about 2% of the neighbours there.
    EXPECT_TRUE(near(f.at(25, 25), kRed, 8)) << "top-left";
    EXPECT_TRUE(near(f.at(75, 25), kGreen, 8)) << "top-right";
    EXPECT_TRUE(near(f.at(25, 75), kBlue, 8)) << "bottom-left";
    EXPECT_TRUE(near(f.at(75, 75), kWhite, 8)) << "bottom-right";
}

TEST(GlesRenderer, SubRectanglesAndColourMultipliers) {
    const engine::Texture t("quadrants", 2, 2,
                            {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    Frame f({100, 100}, {50, 50});
    DrawQuad right = quad(0, 0, 50, 50, 1, 0.5f, 0.25f, 1, &t);
    right.u0 = 0.75f;  // a single texel column: the white one below, the green above
    right.u1 = 1.0f;
    right.v0 = 0.75f;
    right.v1 = 1.0f;
    DRAW_OR_SKIP(f, {right});
    EXPECT_TRUE(near(f.at(50, 50), {255, 128, 64, 255})) << "the bottom-right white texel times (1, 0.5, 0.25)";
}

TEST(GlesRenderer, LaterQuadsBlendOverEarlierOnesByTheirAlpha) {
    Frame f({100, 100}, {50, 50});
    DRAW_OR_SKIP(f, {quad(0, 0, 50, 50, 1, 0, 0), quad(0, 0, 25, 50, 1, 1, 1, 0.5f), quad(25, 0, 50, 50, 0, 0, 1, 0)});
    EXPECT_TRUE(near(f.at(20, 50), {255, 128, 128, 255})) << "half white over red; the picture stays opaque";
    EXPECT_TRUE(near(f.at(80, 50), kRed)) << "a fully transparent quad changes nothing";
}

TEST(GlesRenderer, AClippedQuadShowsOnlyWithinItsCircle) {
    Frame f({100, 100}, {50, 50});
    DrawQuad clipped = quad(0, 0, 50, 50, 1, 0, 0);
    clipped.clip = {{25, 25}, 10};  // 20 pixels round the frame's centre
    DRAW_OR_SKIP(f, {quad(0, 0, 50, 50, 0, 0, 1), clipped});
    EXPECT_TRUE(near(f.at(50, 50), kRed)) << "the centre";
    EXPECT_TRUE(near(f.at(50, 32), kRed)) << "18 pixels above it";
    EXPECT_TRUE(near(f.at(50, 27), kBlue)) << "23 pixels above it";
    EXPECT_TRUE(near(f.at(66, 66), kBlue)) << "towards the corner, 11.3 points away";
    EXPECT_TRUE(near(f.at(5, 5), kBlue));
}

TEST(GlesRenderer, QuadsBeyondOneDrawCallAndAcrossTextureChangesKeepTheirPlace) {
    const engine::Texture green("green", 1, 1, {0, 255, 0, 255});
    const engine::Texture blue("blue", 1, 1, {0, 0, 255, 255});
    Frame f({100, 100}, {50, 50});
    std::vector<DrawQuad> quads;
    // More than 16384 quads in one run, so the run is split.
    for (int i = 0; i < 20000; ++i) quads.push_back(quad(20, 20, 21, 21, 1, 1, 0));
    quads.push_back(quad(0, 0, 10, 10, 1, 0, 0));         // last of the long run
    quads.push_back(quad(40, 0, 50, 10, 1, 1, 1, 1, &green));
    quads.push_back(quad(0, 40, 10, 50, 1, 1, 1, 1, &blue));
    quads.push_back(quad(40, 40, 50, 50, 1, 1, 1, 1, &green));
    DRAW_OR_SKIP(f, quads);
    EXPECT_TRUE(near(f.at(10, 90), kRed)) << "quad 20001, after the split";
    EXPECT_TRUE(near(f.at(90, 90), kGreen));
    EXPECT_TRUE(near(f.at(10, 10), kBlue));
    EXPECT_TRUE(near(f.at(90, 10), kGreen)) << "a texture bound again after another";
    EXPECT_TRUE(near(f.at(41, 59), {255, 255, 0, 255})) << "the long run itself";
    EXPECT_TRUE(near(f.at(50, 50), kBlack));
}

TEST(GlesRenderer, ATextureWhosePixelsDoNotMatchItsSizeDrawsPlain) {
    // Three bytes for a 4 x 4 picture: uploading it would read past the buffer.
    const engine::Texture broken("broken", 4, 4, {1, 2, 3});
    Frame f({40, 40}, {20, 20});
    DRAW_OR_SKIP(f, {quad(0, 0, 20, 20, 0, 1, 0, 1, &broken)});
    EXPECT_TRUE(near(f.at(20, 20), kGreen));
}

// A picture with see-through margins is drawn as its seen part only. Whatever
// the quad's shape, flip or sub-rectangle, the frame must be the one drawn
// from the same picture with nothing cut off (one corner texel made barely
// visible, so nothing can be), away from that corner.
TEST(GlesRenderer, SeeThroughMarginsAreCutWithoutMovingWhatShows) {
    constexpr int kSide = 16;
    std::vector<uint8_t> px(kSide * kSide * 4, 0);
    for (int y = 5; y < 12; ++y)
        for (int x = 3; x < 9; ++x) {
            uint8_t* p = &px[(y * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(x * 28);
            p[1] = static_cast<uint8_t>(y * 20);
            p[2] = 200;
            p[3] = static_cast<uint8_t>(120 + x * 10);
        }
    const engine::Texture margins("margins", kSide, kSide, px);
    px[3] = 1;  // the top-left corner texel
    const engine::Texture whole("whole", kSide, kSide, px);

    const auto rotated = [](DrawQuad q, float degrees) {
        const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
        for (engine::Vec2& p : q.corners) p = {50 + (p.x - 50) * c - (p.y - 50) * s, 50 + (p.x - 50) * s + (p.y - 50) * c};
        return q;
    };
    struct Case {
        const char* name;
        DrawQuad quad;
    };
    DrawQuad flippedU = quad(10, 10, 90, 90, 1, 1, 1);
    std::swap(flippedU.u0, flippedU.u1);
    DrawQuad flippedV = quad(10, 10, 90, 90, 1, 1, 1);
    std::swap(flippedV.v0, flippedV.v1);
    DrawQuad part = quad(20, 20, 80, 70, 1, 0.5f, 1, 0.8f);
    part.u0 = 0.25f;
    part.u1 = 0.5f;
    part.v0 = 0.5f;
    part.v1 = 0.9f;
    const Case cases[] = {
        {"upright", quad(10, 10, 90, 90, 1, 1, 1)},
        {"u flipped", flippedU},
        {"v flipped", flippedV},
        {"turned 30 degrees and faded", rotated(quad(15, 20, 85, 75, 1, 1, 1, 0.6f), 30)},
        {"a tinted sub-rectangle cut on two sides", part},
    };
    for (const Case& c : cases) {
        DrawQuad cut = c.quad, full = c.quad;
        cut.texture = &margins;
        full.texture = &whole;
        Frame f({100, 100}, {100, 100});
        DRAW_OR_SKIP(f, {quad(0, 0, 100, 100, 0.2f, 0.3f, 0.4f), full});
        Frame g({100, 100}, {100, 100});
        DRAW_OR_SKIP(g, {quad(0, 0, 100, 100, 0.2f, 0.3f, 0.4f), cut});
        int differ = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (!near(g.at(x, y), f.at(x, y), 1)) ++differ;
        EXPECT_EQ(differ, 0) << c.name;
    }
}

// A picture of one colour (the dimming tile) draws as that colour times the quad's.
TEST(GlesRenderer, APictureOfOneColourDrawsAsThatColour) {
    const engine::Texture dim("dim", 4, 4, [] {
        std::vector<uint8_t> px;
        for (int i = 0; i < 16; ++i) px.insert(px.end(), {0, 0, 255, 128});
        return px;
    }());
    Frame f({40, 40}, {40, 40});
    DRAW_OR_SKIP(f, {quad(0, 0, 40, 40, 1, 0, 0), quad(0, 0, 20, 40, 1, 1, 1, 1, &dim),
                     quad(20, 0, 40, 40, 1, 1, 1, 0.5f, &dim)});
    EXPECT_TRUE(near(f.at(10, 20), {127, 0, 128, 255})) << "half blue over red";
    EXPECT_TRUE(near(f.at(30, 20), {191, 0, 64, 255})) << "a quarter blue over red";
}

// Pictures a cache with workers hands out before decoding them are drawn with
// their own pixels, whether the first draw finds them done or not, and one
// whose data fails after a good header draws as the placeholder.
TEST(GlesRenderer, PicturesHandedOutBeforeTheyAreDecodedDrawTheirPixels) {
    const testfiles::TempDir temp("velmora_renderer_");
    const std::filesystem::path& dir = temp.path;
    ASSERT_NO_FATAL_FAILURE(writeQuadrants(dir / "quadrants.png"));
    std::string error;
    std::ifstream in(dir / "quadrants.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(33);  // the signature and the header: 2 x 2
    bytes += std::string("\0\0\0\x10IDATnot deflate data", 24);
    std::ofstream(dir / "corrupt.png", std::ios::binary) << bytes;

    for (bool uploadedAhead : {false, true}) {
        SCOPED_TRACE(uploadedAhead ? "uploaded once the workers are done" : "drawn at once");
        engine::TextureCache cache(dir.string());
        cache.setWorkers(2);
        const engine::Texture* t = cache.get("quadrants.png");
        const engine::Texture* broken = cache.get("corrupt.png");
        ASSERT_TRUE(t->isPending());
        ASSERT_TRUE(broken->isPending());
        platform::GlesRenderer* renderer = platform::offscreenTarget(100, 100, error);
        if (!renderer) GTEST_SKIP() << error;
        renderer->setTextureCache(&cache);
        const Unhook unhook{renderer};
        testing::internal::CaptureStderr();
        if (uploadedAhead) {
            while (cache.isPreloading()) std::this_thread::yield();
            renderer->uploadPreloaded(cache, 60.0);
            EXPECT_FALSE(t->isPending());
            EXPECT_FALSE(broken->isPending());
        }
        Frame f({100, 100}, {50, 50});
        DRAW_OR_SKIP(f, {quad(0, 0, 50, 50, 1, 1, 1, 1, t)});
        EXPECT_TRUE(near(f.at(25, 25), kRed, 8)) << "top-left";
        EXPECT_TRUE(near(f.at(75, 25), kGreen, 8)) << "top-right";
        EXPECT_TRUE(near(f.at(25, 75), kBlue, 8)) << "bottom-left";
        EXPECT_TRUE(near(f.at(75, 75), kWhite, 8)) << "bottom-right";
        DRAW_OR_SKIP(f, {quad(0, 0, 50, 50, 1, 1, 1, 1, broken)});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(broken->isPlaceholder());
        EXPECT_TRUE(near(f.at(12, 12), {255, 0, 255, 255})) << "the placeholder's magenta";
        EXPECT_EQ(said, "engine: cannot load picture " + dir.string() + "/corrupt.png; showing a placeholder\n");
    }
}

// A picture the cache lets go leaves the GL before the next draw, and drawn
// again it shows its own pixels.
TEST(GlesRenderer, APictureLetGoLeavesTheGlAndDrawsTheSameWhenBack) {
    const testfiles::TempDir temp("velmora_renderer_");
    const std::filesystem::path& dir = temp.path;
    ASSERT_NO_FATAL_FAILURE(writeQuadrants(dir / "quadrants.png"));
    ASSERT_NO_FATAL_FAILURE(writeQuadrants(dir / "kept.png"));
    std::string error;
    for (unsigned workers : {0u, 2u}) {
        SCOPED_TRACE(workers);
        engine::TextureCache cache(dir.string());
        cache.setWorkers(workers);
        cache.setGroup(5);
        const engine::Texture* t = cache.get("quadrants.png");
        cache.setGroup(0);
        const engine::Texture* kept = cache.get("kept.png");
        platform::GlesRenderer* renderer = platform::offscreenTarget(100, 100, error);
        if (!renderer) GTEST_SKIP() << error;
        renderer->forgetTextures();
        renderer->setTextureCache(&cache, platform::GlesRenderer::AfterUpload::ReleasePixels);
        const Unhook unhook{renderer};
        Frame f({100, 100}, {50, 50});
        DRAW_OR_SKIP(f, {quad(0, 0, 50, 50, 1, 1, 1, 1, t), quad(0, 0, 1, 1, 1, 1, 1, 1, kept)});
        EXPECT_EQ(renderer->uploadedTextureCount(), 2u);
        cache.letGo(5, {});
        DRAW_OR_SKIP(f, {quad(0, 0, 1, 1, 1, 1, 1, 1, kept)});
        EXPECT_EQ(renderer->uploadedTextureCount(), 1u) << "only the shared one is left";
        DRAW_OR_SKIP(f, {quad(0, 0, 50, 50, 1, 1, 1, 1, t)});
        EXPECT_TRUE(near(f.at(25, 25), kRed, 8)) << "top-left";
        EXPECT_TRUE(near(f.at(75, 75), kWhite, 8)) << "bottom-right";
        EXPECT_EQ(renderer->uploadedTextureCount(), 2u);
    }
}

}  // namespace

namespace {

// Pictures handed to a loader thread: drawn while their upload is under way
// they wait for it and show whole; let go, or their cache gone, while it is
// under way, nothing reads freed pixels (the sanitizer build would say).
TEST(GlesRenderer, PicturesUploadedOnTheLoaderThreadDrawWholeWhateverHappensMeanwhile) {
    const testfiles::TempDir temp("velmora_renderer_");
    const std::filesystem::path& dir = temp.path;
    // Big enough that its upload takes a while: red on the left half, blue on the right.
    constexpr int n = 512;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = x < n / 2 ? 255 : 0;
            p[2] = x < n / 2 ? 0 : 255;
            p[3] = 255;
        }
    std::string error;
    for (const char* name : {"a.png", "b.png", "c.png"})
        ASSERT_TRUE(platform::writePng((dir / name).string(), n, n, px.data(), error)) << error;

    enum class Meanwhile { Nothing, Drawn, LetGo, CacheGone };
    for (const Meanwhile meanwhile : {Meanwhile::Nothing, Meanwhile::Drawn, Meanwhile::LetGo, Meanwhile::CacheGone}) {
        SCOPED_TRACE(static_cast<int>(meanwhile));
        platform::GlesRenderer* renderer = platform::offscreenTarget(100, 100, error);
        if (!renderer) GTEST_SKIP() << error;
        renderer->forgetTextures();
        renderer->setLoader(platform::offscreenLoader(error));
        if (!renderer->hasLoader()) GTEST_SKIP() << "no second off-screen context";
        const Unhook unhook{renderer};
        auto cache = std::make_unique<engine::TextureCache>(dir.string());
        cache->setWorkers(2);
        renderer->setTextureCache(cache.get(), platform::GlesRenderer::AfterUpload::ReleasePixels);
        cache->setGroup(5);
        const engine::Texture* a = cache->get("a.png");
        cache->setGroup(0);
        cache->preload({"b.png", "c.png"});
        while (cache->isPreloading()) std::this_thread::yield();
        Frame f({100, 100}, {50, 50});
        renderer->uploadPreloaded(*cache, 60.0);  // handed over; this thread goes on at once
        if (meanwhile == Meanwhile::LetGo) cache->letGo(5, {});
        if (meanwhile == Meanwhile::CacheGone) {
            renderer->setTextureCache(nullptr);
            cache.reset();
            DRAW_OR_SKIP(f, {quad(0, 0, 50, 50, 0, 1, 0, 1)});
            EXPECT_TRUE(near(f.at(50, 50), kGreen, 8));
            continue;
        }
        if (meanwhile == Meanwhile::Nothing) renderer->uploadPreloaded(*cache, 0);  // later frames take what is done
        DRAW_OR_SKIP(f, {quad(0, 0, 50, 50, 1, 1, 1, 1, a)});
        EXPECT_TRUE(near(f.at(10, 50), kRed, 8)) << "left";
        EXPECT_TRUE(near(f.at(90, 50), kBlue, 8)) << "right";
        if (meanwhile != Meanwhile::LetGo) {
            EXPECT_TRUE(a->pixels().empty()) << "the GL's copy is enough";
        }
        // One picture a batch, the next once the last is in: one picture a frame.
        for (int frame = 0; frame < 3; ++frame) renderer->uploadPreloaded(*cache, 0);
        for (const char* name : {"b.png", "c.png"}) {
            DRAW_OR_SKIP(f, {quad(0, 0, 50, 50, 1, 1, 1, 1, cache->get(name))});
            EXPECT_TRUE(near(f.at(90, 50), kBlue, 8)) << name;
        }
        EXPECT_EQ(renderer->uploadedTextureCount(), 3u);
    }
}

}  // namespace
