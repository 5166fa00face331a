// The game's frame shown inside a window of another size (resized, HiDPI):
// a pointer must land on the frame pixel drawn under it, and the game's design
// area must be drawn where the engine thinks it is.
#include <gtest/gtest.h>

#include <cmath>

#include "WindowFit.h"
#include "engine/Director.h"
#include "platform/common/GlesRenderer.h"

namespace {

using frontend::WindowFit;

TEST(WindowFit, PointerLandsOnTheDesignPointDrawnUnderIt) {
    engine::Director director("assets");
    director.setFrameSize({640, 1136});
    director.setDesignResolution({320, 568});
    struct Case {
        WindowFit w;
        const char* why;
    } cases[] = {
        {{640, 1136, 640, 1136, {640, 1136}}, "window the size of the surface"},
        {{549, 976, 549, 976, {640, 1136}}, "scaled down to fit the desktop"},
        {{549, 976, 1098, 1952, {640, 1136}}, "HiDPI: twice the pixels of the window"},
        {{1200, 900, 1200, 900, {640, 1136}}, "a wide window: bars left and right"},
        {{300, 1400, 300, 1400, {640, 1136}}, "a narrow window: bars above and below"},
    };
    const platform::ViewFit design = platform::ViewFit::of(director);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const platform::ViewFit drawn = design.placedIn(c.w.framePx, c.w.drawableW, c.w.drawableH);
        for (engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{320, 568}, engine::Vec2{160, 300}}) {
            // Where the renderer puts the point, in drawable pixels (y up) ...
            const float dx = drawn.offsetPx.x + p.x * drawn.scale, dyUp = drawn.offsetPx.y + p.y * drawn.scale;
            // ... seen as window coordinates (y down), as the mouse reports it.
            const float wx = dx * c.w.windowW / c.w.drawableW;
            const float wy = (c.w.drawableH - dyUp) * c.w.windowH / c.w.drawableH;
            const engine::Vec2 frame = c.w.windowToFrame(wx, wy);
            const engine::Vec2 back = director.screenToDesign(frame.x, frame.y);
            EXPECT_NEAR(back.x, p.x, 1e-2) << p;
            EXPECT_NEAR(back.y, p.y, 1e-2) << p;
        }
    }
}

TEST(WindowFit, TouchFractionsAndBars) {
    const WindowFit w{1200, 900, 1200, 900, {640, 1136}};
    // The frame is 900 / 1136 of its size, centred: bars of (1200 - 507) / 2 px.
    const engine::Vec2 centre = w.normalizedToFrame(0.5f, 0.5f);
    EXPECT_NEAR(centre.x, 320, 1e-3);
    EXPECT_NEAR(centre.y, 568, 1e-3);
    EXPECT_LT(w.windowToFrame(10, 450).x, 0) << "over the left bar: outside the frame, delivered all the same";
}

TEST(WindowFit, StartingWindowKeepsTheSurfaceShape) {
    int w = 0, h = 0;
    frontend::initialWindowSize(640, 1136, 1280, 976, w, h);
    EXPECT_EQ(h, 976);
    EXPECT_EQ(w, 550);
    frontend::initialWindowSize(640, 960, 2560, 1400, w, h);
    EXPECT_EQ(w, 640) << "never scaled up";
    EXPECT_EQ(h, 960);
    frontend::initialWindowSize(640, 1136, 0, 0, w, h);
    EXPECT_EQ(w, 640) << "no desktop size known";
}

}  // namespace
