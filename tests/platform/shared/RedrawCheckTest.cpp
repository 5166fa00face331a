// The desktop skips a frame only when nothing it would draw has changed.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <functional>
#include <string>
#include <vector>

#include "RedrawCheck.h"
#include "app/Navigation.h"
#include "platform/common/GlesRenderer.h"
#include "platform/headless/Screenshot.h"
#include "platform/headless/Session.h"

namespace {

// Three 10 by 10 quads side by side at x = 0, 1 and 2, so they overlap but no two are equal and
// swapping any pair is a real change. Each call builds a new list, so two results are equal in
// content but not in address.
engine::DrawList room() {
    engine::DrawList l;
    l.designSize = {320, 568};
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
        // The same change must count in either of the two lists, so each case runs once for the
        // game and once for the overlay.
        for (bool inOverlay : {false, true}) {
            frontend::RedrawCheck check;
            const engine::DrawList game = room(), overlay = room();
            EXPECT_TRUE(check.needsDraw(game, overlay, 640, 1136)) << "nothing drawn yet";
            check.drawn(game, overlay, 640, 1136);
            // Fresh lists with equal content need no draw: the check compares values, not the
            // objects passed to drawn().
            EXPECT_FALSE(check.needsDraw(room(), room(), 640, 1136));
            engine::DrawList changed = room();
            c.change(changed);
            EXPECT_TRUE(inOverlay ? check.needsDraw(game, changed, 640, 1136) : check.needsDraw(changed, overlay, 640, 1136));
        }
    }
}

// The size is part of what was drawn: equal lists at 641 or 1000 pixels still need a draw. After
// invalidate() even the recorded size does.
TEST(RedrawCheck, ANewSizeOrALostPictureIsDrawn) {
    frontend::RedrawCheck check;
    check.drawn(room(), room(), 640, 1136);
    EXPECT_TRUE(check.needsDraw(room(), room(), 641, 1136));
    EXPECT_TRUE(check.needsDraw(room(), room(), 640, 1000));
    check.invalidate();
    EXPECT_TRUE(check.needsDraw(room(), room(), 640, 1136));
}

TEST(RedrawCheck, TheDamageHoldsEveryChangedQuadWhereItWasAndWhereItIs) {
    const engine::Rect none{};
    const struct {
        const char* why;
        std::function<void(engine::DrawList&)> change;
        // Origin and size in design units, covering old and new places together. Quad 1 spans y 0
        // to 10 and, moved up, 5 to 15, hence a height of 15. With the middle quad erased, the one
        // after it still counts as unchanged though its index shifted.
        engine::Rect bounds;
    } cases[] = {
        {"nothing", [](engine::DrawList&) {}, none},
        {"a quad moved up", [](engine::DrawList& l) { for (auto& c : l.quads[1].corners) c.y += 5; }, {{1, 0}, {10, 15}}},
        {"a fade", [](engine::DrawList& l) { l.quads[2].a = 0.5f; }, {{2, 0}, {10, 10}}},
        {"a quad more on top", [](engine::DrawList& l) {
             // The copy lands at x 100 to 110; the three quads before it are unchanged and add
             // nothing to the bounds.
             l.quads.push_back(l.quads[0]);
             for (auto& c : l.quads.back().corners) c.x += 100;
         }, {{100, 0}, {10, 10}}},
        {"a quad gone from the middle", [](engine::DrawList& l) { l.quads.erase(l.quads.begin() + 1); }, {{1, 0}, {10, 10}}},
        {"two swapped", [](engine::DrawList& l) { std::swap(l.quads[0], l.quads[2]); }, {{0, 0}, {12, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        frontend::RedrawCheck check;
        EXPECT_FALSE(check.damage(room(), room(), 640, 1136)) << "nothing shown yet: all of it";
        check.drawn(room(), room(), 640, 1136);
        engine::DrawList changed = room();
        c.change(changed);
        for (bool inOverlay : {false, true}) {
            const auto d = inOverlay ? check.damage(room(), changed, 640, 1136) : check.damage(changed, room(), 640, 1136);
            // An empty result means repaint everything, while "nothing changed" is a present but
            // zero rectangle, so the two must be told apart.
            ASSERT_TRUE(d);
            EXPECT_EQ(*d, c.bounds);
        }
        EXPECT_FALSE(check.damage(changed, room(), 320, 568)) << "a new size: all of it";
    }
}

// The real title (its pointing hand) and the way into stage 1 (fades, a room
// coming in), each frame repainted only where it changed over the frame
// before, come out pixel for pixel as the frame drawn whole.
TEST(RedrawCheck, RepaintingTheDamageGivesTheWholeFrame) {
    constexpr int kW = 320, kH = 568;
    std::string error;
    platform::GlesRenderer* renderer = platform::offscreenTarget(kW, kH, error);
    if (!renderer) GTEST_SKIP() << error;
    headless::Session s;
    s.launch();
    for (int i = 0; i < 600 && s.runningSceneName() != "TitleScene"; ++i) s.frames(1);
    ASSERT_EQ(s.runningSceneName(), "TitleScene");
    const auto read = [&] {
        std::vector<unsigned char> px(size_t{kW} * kH * 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const platform::ViewFit fit = platform::ViewFit::of(s.director()).placedIn(s.director().frameSize(), kW, kH);
    const engine::DrawList empty;
    frontend::RedrawCheck check;
    // The first frame is drawn whole, because a partial repaint relies on the rest of the target
    // already holding the frame before.
    renderer->drawFrame(s.director().drawList(), fit, kW, kH);
    check.drawn(s.director().drawList(), empty, kW, kH);
    int partial = 0;
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 40) s.tap(155, 258);  // the door: the select fades in
        if (frame == 80) velmora::gameServices(s.director()).startGame(1);
        s.frames(1);
        const engine::DrawList& now = s.director().drawList();
        // Skipping leaves both the target and the record alone, so the next frame is still
        // compared with what the target holds.
        if (!check.needsDraw(now, empty, kW, kH)) continue;
        const auto d = check.damage(now, empty, kW, kH);
        ASSERT_TRUE(d);
        // The damage is in design units; the same fit that places the drawing turns it into target
        // pixels.
        const platform::PixelRect area = platform::pixelsOf(*d, fit, kW, kH);
        if (area.w < kW || area.h < kH) ++partial;
        renderer->setRepaintArea(area);
        renderer->drawFrame(now, fit, kW, kH);
        // Lifts the limit, so the next draw of the same list covers the whole target and serves as
        // the reference.
        renderer->setRepaintArea(std::nullopt);
        const std::vector<unsigned char> repainted = read();
        renderer->drawFrame(now, fit, kW, kH);
        ASSERT_TRUE(repainted == read()) << "frame " << frame << " in " << s.runningSceneName();
        // Recorded only after damage() was asked, which needs the previous frame to compare with.
        check.drawn(now, empty, kW, kH);
    }
    // Without this the test would also pass if every repaint covered the full target and proved
    // nothing.
    EXPECT_GT(partial, 20) << "the hand's frames repaint only its corner";
}

}  // namespace
