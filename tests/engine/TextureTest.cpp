// The picture itself, apart from the cache that loads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/TextureCache.h"

namespace {

using namespace engine;

// A placeholder says so from the start, whoever made it: drawing code maps it
// whole instead of by frame rectangle.
TEST(Texture, APlaceholderIsMarkedWhenMade) {
    // Only the placeholder factory sets the mark. A texture built straight from its constructor,
    // as at the end of this test, must come out without it.
    auto t = makePlaceholderTexture("missing.png");
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->name(), "missing.png");
    // Four bytes per pixel. The width is widened first so that the product is not worked out in
    // int.
    EXPECT_EQ(t->pixels().size(), static_cast<size_t>(t->widthPx()) * t->heightPx() * 4);
    EXPECT_FALSE(Texture("plain", 1, 1, std::vector<uint8_t>(4, 0)).isPlaceholder());
}

// Renderers draw only this part of a picture, so it may cut nothing that shows.
TEST(Texture, WhatOfAPictureIsSeen) {
    // Builds a picture that is see-through but for the listed points. Red depends on the column,
    // so a shown point differs in colour as well as in alpha from the zeroed rest.
    const auto picture = [](int w, int h, std::vector<std::pair<int, int>> shown, uint8_t alpha = 255) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
        for (auto [x, y] : shown) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(10 + x);
            p[3] = alpha;
        }
        return px;
    };
    // The rectangle is in fractions of the picture's size. In the margins case columns 3 to 6 and
    // rows 2 to 4 are seen; one more texel on each side gives 2/10 to 8/10 across and 1/8 to 6/8
    // down. At an edge there is no further texel, so the fraction stops at 0 or 1.
    struct Case {
        const char* name;
        int w, h;
        std::vector<uint8_t> rgba;
        float u0, v0, u1, v1;
        bool covers, uniform;
    } cases[] = {
        {"opaque", 2, 2, std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 1, 1, 1, 255}, 0, 0, 1, 1, true,
         false},
        {"one colour, see-through", 3, 3, [] {
             std::vector<uint8_t> px;
             for (int i = 0; i < 9; ++i) px.insert(px.end(), {0, 0, 0, 100});
             return px;
         }(), 0, 0, 1, 1, false, true},
        {"margins: a texel kept beyond the last one seen", 10, 8, picture(10, 8, {{3, 2}, {6, 4}}), 0.2f, 0.125f, 0.8f,
         0.75f, false, false},
        {"seen at the edges: nothing cut", 4, 4, picture(4, 4, {{0, 3}, {3, 0}}), 0, 0, 1, 1, false, false},
        {"faint pixels count as seen", 8, 8, picture(8, 8, {{4, 4}}, 1), 0.375f, 0.375f, 0.75f, 0.75f, false, false},
        {"all see-through: nothing", 5, 5, picture(5, 5, {}), 0, 0, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        const SeenPart seen = seenPartOf(c.rgba, c.w, c.h);
        EXPECT_EQ(seen.covers, c.covers) << c.name;
        EXPECT_EQ(seen.uniform, c.uniform) << c.name;
        // A picture of one colour is judged by its two flags alone; the rectangle is compared for
        // the others.
        if (c.uniform) continue;
        EXPECT_FLOAT_EQ(seen.u0, c.u0) << c.name;
        EXPECT_FLOAT_EQ(seen.v0, c.v0) << c.name;
        EXPECT_FLOAT_EQ(seen.u1, c.u1) << c.name;
        EXPECT_FLOAT_EQ(seen.v1, c.v1) << c.name;
    }
}

}  // namespace
