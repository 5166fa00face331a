// The desktop skips a frame only when nothing it would draw has changed.
#include <gtest/gtest.h>

#include <functional>

#include "RedrawCheck.h"

namespace {

// Builds the same list afresh on each call: three untextured quads of 10 by 10, their left edges
// at x = 0, 1 and 2. The tests compare separately built copies, so equal content has to be enough
// and equal addresses are not needed.
engine::DrawList room() {
    engine::DrawList l;
    l.designSize = {320, 568};
    // The shift by i keeps the quads distinct. Were they identical, swapping two of them would
    // leave the list unchanged and the case for the order would test nothing.
    for (int i = 0; i < 3; ++i) {
        engine::DrawQuad q;
        q.corners[0] = {float(i), 0};
        q.corners[1] = {float(i) + 10, 0};
        q.corners[2] = {float(i) + 10, 10};
        q.corners[3] = {float(i), 10};
        l.quads.push_back(q);
    }
    return l;
}

TEST(RedrawCheck, AnyChangeToAQuadOrTheListIsDrawn) {
    // Static, so the captureless lambda below can take its address.
    static engine::Texture other("other.png", 1, 1, {0, 0, 0, 0});
    const struct {
        const char* why;
        std::function<void(engine::DrawList&)> change;
    } cases[] = {
        {"a corner moved", [](engine::DrawList& l) { l.quads[1].corners[2].y += 0.5f; }},
        {"another texture", [](engine::DrawList& l) { l.quads[0].texture = &other; }},
        {"another frame of the texture", [](engine::DrawList& l) { l.quads[2].v1 = 0.5f; }},
        {"a fade", [](engine::DrawList& l) { l.quads[2].a = 0.9f; }},
        {"a tint", [](engine::DrawList& l) { l.quads[0].g = 0.2f; }},
        {"a clip", [](engine::DrawList& l) { l.quads[1].clip.radius = 4; }},
        {"a quad more", [](engine::DrawList& l) { l.quads.push_back(l.quads[0]); }},
        {"the order", [](engine::DrawList& l) { std::swap(l.quads[0], l.quads[1]); }},
        {"the design size", [](engine::DrawList& l) { l.designSize.height = 480; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Runs each change once in the game list and once in the overlay list, with the other list
        // left as drawn, so a check that compared only one of them would fail.
        for (bool inOverlay : {false, true}) {
            // A fresh check for each round, so nothing remembered from the previous case can cause
            // or hide a redraw.
            desktop::RedrawCheck check;
            const engine::DrawList game = room(), overlay = room();
            EXPECT_TRUE(check.needsDraw(game, overlay, 640, 1136)) << "nothing drawn yet";
            check.drawn(game, overlay, 640, 1136);
            EXPECT_FALSE(check.needsDraw(room(), room(), 640, 1136));
            engine::DrawList changed = room();
            c.change(changed);
            EXPECT_TRUE(inOverlay ? check.needsDraw(game, changed, 640, 1136) : check.needsDraw(changed, overlay, 640, 1136));
        }
    }
}

TEST(RedrawCheck, ANewSizeOrALostPictureIsDrawn) {
    desktop::RedrawCheck check;
    check.drawn(room(), room(), 640, 1136);
    EXPECT_TRUE(check.needsDraw(room(), room(), 641, 1136));
    EXPECT_TRUE(check.needsDraw(room(), room(), 640, 1000));
    // The next line asks about the same content and size as were drawn, which would need no redraw
    // without this call.
    check.invalidate();
    EXPECT_TRUE(check.needsDraw(room(), room(), 640, 1136));
}

}  // namespace
