// The headless screenshot: the frame fitted to the design area with its bars,
// and the PNG it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/TextureCache.h"
#include "tests/platform/common/DrawnFrame.h"

namespace {

using namespace drawntest;

// 100 x 150 pixels showing a 50 x 50 design area at scale 2: a 100 x 100 area
// from row 25 to row 124, bars of 25 rows above and below (and the same
// turned: 150 x 100, bars of 25 columns left and right). What is drawn
// outside the area never shows; each bar continues the area's outermost
// line of pixels (the room's wall and floor go on under the bars).
TEST(Screenshot, DesignAreaIsFittedAndClippedAndItsEdgesGoOnUnderTheBars) {
    struct Probe {
        int x, y;
        Rgba want;
        const char* why;
    };
    const struct Case {
        Size frame;
        std::vector<DrawQuad> quads;
        std::vector<Probe> probes;
    } cases[] = {
        {{100, 150},
         // Red past every side, white only over the top bar, blue along the
         // area's top row on its left half, green along its bottom row on the right.
         {quad(-20, -20, 70, 70, 1, 0, 0), quad(0, 55, 50, 70, 1, 1, 1), quad(0, 49.5f, 25, 50, 0, 0, 1),
          quad(25, 0, 50, 0.5f, 0, 1, 0)},
         {{50, 75, kRed, "centre"},
          {10, 25, kBlue, "first row of the area (a flipped or shifted read misses it)"},
          {75, 124, kGreen, "last row of the area"},
          {10, 24, kBlue, "last row of the top bar: the area's top row goes on"},
          {10, 0, kBlue, "first row of the top bar"},
          {75, 5, kRed, "the top bar shows the area's row, not the white drawn over it"},
          {75, 125, kGreen, "first row of the bottom bar"},
          {75, 149, kGreen, "last row of the bottom bar"},
          {10, 149, kRed, "the bottom bar's left half: the bottom row's red"},
          {0, 75, kRed, "left edge of the area"},
          {99, 75, kRed, "right edge of the area"}}},
        {{150, 100},
         {quad(-20, -20, 70, 70, 1, 0, 0), quad(-20, 0, -1, 50, 1, 1, 1), quad(0, 0, 0.5f, 25, 0, 0, 1)},
         {{75, 50, kRed, "centre"},
          {25, 90, kBlue, "first column of the area, lower half"},
          {0, 90, kBlue, "the left bar continues it"},
          {10, 10, kRed, "the left bar's upper half: red, not the white drawn over it"},
          {149, 50, kRed, "the right bar"}}},
    };
    for (const Case& c : cases) {
        Frame f(c.frame, {50, 50});
        DRAW_OR_SKIP(f, c.quads);
        ASSERT_EQ(f.width(), c.frame.width);
        ASSERT_EQ(f.height(), c.frame.height);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(f.at(p.x, p.y), p.want)) << c.frame.width << "x" << c.frame.height << ": " << p.why;
    }
}

// Pictures without a see-through pixel are drawn without blending, as they
// cover what lies under them; faded ones and those with holes still blend.
TEST(Screenshot, OnlyWhatCoversIsDrawnWithoutBlending) {
    Frame f({40, 40}, {40, 40});
    const engine::Texture opaque("white.png", 2, 2, std::vector<uint8_t>(16, 255));
    std::vector<uint8_t> holed(16, 255);
    holed[3] = holed[7] = holed[11] = holed[15] = 0;  // every pixel see-through
    const engine::Texture clear("clear.png", 2, 2, holed);
    DRAW_OR_SKIP(f, {quad(0, 0, 40, 40, 1, 0, 0),                        // red under everything
                     quad(0, 0, 10, 40, 1, 1, 1, 1, &opaque),            // covers: white
                     quad(10, 0, 20, 40, 1, 1, 1, 0.5f, &opaque),        // faded: pink
                     quad(20, 0, 30, 40, 1, 1, 1, 1, &clear)});          // holed: the red shows
    EXPECT_TRUE(near(f.at(5, 20), kWhite));
    EXPECT_TRUE(near(f.at(15, 20), {255, 128, 128, 255}));
    EXPECT_TRUE(near(f.at(25, 20), kRed));
    EXPECT_TRUE(near(f.at(35, 20), kRed));
}

TEST(Screenshot, WritesAPngOfTheFrameSize) {
    Frame f({64, 96}, {32, 32});
    DRAW_OR_SKIP(f, {quad(0, 0, 32, 32, 0, 0, 1)});
    const std::string path = (std::filesystem::temp_directory_path() / "velmora_screenshot_test.png").string();
    std::string error;
    ASSERT_TRUE(platform::writeScreenshot(f.director(), path, error)) << error;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(engine::decodePng(path, w, h, rgba));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 96);
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(pixel(32, 48), kBlue));
    EXPECT_TRUE(near(pixel(32, 5), kBlue));  // the top bar: the area's top row goes on
    std::filesystem::remove(path);
}

TEST(Screenshot, ReportsAFileItCannotWrite) {
    Frame f({16, 16}, {8, 8});
    DRAW_OR_SKIP(f, {});
    std::string error;
    EXPECT_FALSE(platform::writeScreenshot(f.director(), "/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
