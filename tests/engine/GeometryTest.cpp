/*
 * Checks the geometry that hit tests and input rest on: which points a rectangle contains, how a
 * double becomes an int, and whether an inverse transform leads back to the starting point.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Geometry.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Hit tests count the border as inside; a half-open rectangle would drop taps
// on the last row and column.
TEST(RectContains, EdgesAndCornersAreInside) {
    // Origin and size, not two corners: it spans x 10 to 40 and y 20 to 60.
    const Rect r{{10, 20}, {30, 40}};
    struct Case {
        Vec2 p;
        bool inside;
        const char* why;
    } cases[] = {
        {{10, 20}, true, "bottom-left corner"},   {{40, 60}, true, "top-right corner"},
        {{10, 40}, true, "left edge"},            {{40, 40}, true, "right edge"},
        {{25, 20}, true, "bottom edge"},          {{25, 60}, true, "top edge"},
        {{9.999f, 40}, false, "just left"},       {{40.001f, 40}, false, "just right"},
        {{25, 60.001f}, false, "just above"},     {{25, 19.999f}, false, "just below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p;
    }
}

// Input can carry any float; the cast the game makes of it is defined for all.
TEST(TruncToInt, TruncatesLikeACastAndStopsAtTheIntRange) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The range is symmetric: -2147483648.0 fits an int but still gives -2147483647. NaN gives 0,
    // while 2147483646.5 lies below the upper limit and is merely truncated.
    const struct {
        double v;
        int want;
    } cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.0, 0}, {-0.0, 0}, {2147483646.5, 2147483646}, {3e9, 2147483647},
        {-3e9, -2147483647}, {-2147483648.0, -2147483647}, {inf, 2147483647}, {-inf, -2147483647},
        {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<float>::max(), 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::truncToInt(c.v), c.want) << c.v;
}

// Unequal scales combined with a rotation make the order of the factors matter, so an inverse that
// undid them in the wrong order would miss the point.
TEST(AffineTransform, InverseUndoesRotationAndScale) {
    const auto t = engine::AffineTransform::translation(50, 60) * engine::AffineTransform::rotationClockwise(30) *
                   engine::AffineTransform::scaling(2, 0.5f);
    const Vec2 p{7, -3};
    const Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
}

}  // namespace
