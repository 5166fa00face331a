// Scenario tests of stages 43 to 46: the rules that carry each puzzle, played
// headless through the real input queue.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "stages/GameScene43.h"
#include "stages/GameScene44.h"
#include "stages/GameScene45.h"
#include "stages/GameScene46.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using namespace stagetest;

// --- Stage 43 -------------------------------------------------------------------

constexpr int kNoteFalling = 6, kNoteLanded = 7, kPanel0 = 10, kDigit0 = 20;
constexpr Vec2 kButton43{240, 340};

// The two presses of the same button carry the stage from state 0 to 1 to 2, and each step is
// checked by the full list of sounds and state changes, so an extra knock or a repeated sound
// fails as surely as a missing one.
TEST(Stage43Panels, FirstPressDropsTheNoteSecondBringsOutThePanels) {
    StageSession s(43);
    EXPECT_EQ(tapPanel(s, 0, 420), Events{}) << "hidden panels do not answer before the second press";
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"}));

    // The note is seen in mid-air on the press's frame and the next, then lies on the floor.
    std::vector<std::pair<bool, bool>> seen;
    // The press's events and those of the next three frames are gathered into one list, because
    // the landing sound comes after the press itself and its order behind "state 1" matters.
    Events drop = tapEvents(s, kButton43.x, kButton43.y);
    seen.push_back({s.node(kNoteFalling)->isVisible(), s.node(kNoteLanded)->isVisible()});
    for (int i = 0; i < 3; ++i) {
        const Events more = s.eventsOf([&] { s.session.frames(1); });
        drop.insert(drop.end(), more.begin(), more.end());
        seen.push_back({s.node(kNoteFalling)->isVisible(), s.node(kNoteLanded)->isVisible()});
    }
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {true, false}, {false, true}, {false, true}}));
    EXPECT_EQ(drop, (Events{"sound se_switch", "state 1", "sound se_zusa"}));
    EXPECT_EQ(stageAs<velmora::GameScene43>(s).frameCount(), 3) << "the drop step stops after its third frame";
    EXPECT_FALSE(s.node(kPanel0)->isVisible());
    // After the first press the panels are still hidden, and a tap on one must stay silent rather
    // than count toward the code.
    EXPECT_EQ(tapPanel(s, 0, 420), Events{});

    EXPECT_EQ(tapEvents(s, kButton43.x, kButton43.y), (Events{"sound se_zu", "state 2"}));
    EXPECT_EQ(pictureOf(s, 5), "d2_1.png");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(s.node(kPanel0 + i)->isVisible()) << "panel " << i;
        EXPECT_TRUE(s.node(kDigit0 + i)->isVisible()) << "digit " << i;
        EXPECT_EQ(positionOf(s, kDigit0 + i), Vec2(velmora::kPanelRowX[i], 418));
    }
    // Later presses fall through to the door rule: x 220 is the button's edge and the door zone's.
    EXPECT_EQ(tapEvents(s, kButton43.x, kButton43.y), Events{});
    EXPECT_EQ(tapEvents(s, 220, 340), (Events{"sound se_don"}));
    EXPECT_EQ(s.state(), 2);
}

// Panels count up from 0 one tap at a time. The test brings three digits to their right values
// with the last one wrong, then finishes the last one, so the unlock can be tied to a single tap.
TEST(Stage43Panels, OnlyTheCode3381Unlocks) {
    StageSession s(43);
    s.tap(kButton43.x, kButton43.y);
    s.tap(kButton43.x, kButton43.y);
    ASSERT_EQ(s.state(), 2);

    // Past 9 a panel wraps to 0; 3 3 8 1 reached through a wrap still counts.
    tapPanel(s, 3, 420, 2);
    // Thirteen taps from 0 make one full round of ten, back to 0, and then three more steps to 3.
    tapPanel(s, 0, 420, 13);
    EXPECT_EQ(digitOf(s, 0), "3");
    tapPanel(s, 1, 420, 3);
    tapPanel(s, 2, 420, 8);
    EXPECT_EQ(stageAs<velmora::GameScene43>(s).panelDigits().digits, (std::array<int, 4>{3, 3, 8, 2}));
    EXPECT_EQ(s.state(), 2) << "3 3 8 2 is not the code";
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"}));

    // Eight taps take the last panel from 2 through 9 to 0, one short of the code. The ninth is
    // sent separately so that its events alone show the panel sound, the unlock sound and the
    // state change, in that order.
    tapPanel(s, 3, 420, 8);
    const Events last = tapPanel(s, 3, 420);
    EXPECT_EQ(last, (Events{"sound se_switch", "sound se_kacha", "state 3"}));
    EXPECT_EQ(digitOf(s, 3), "1");
    // The pulse from 1.2 has begun on the frame that delivered the tap.
    for (int i = 0; i < 4; ++i) EXPECT_GT(s.node(kPanel0 + i)->scale(), 1.1f) << "panel " << i << " pulses";
    // The wait must outlast the pulse, and the exact comparison shows that it ends on 1 and not
    // merely near it.
    s.session.wait(0.3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.node(kPanel0 + i)->scale(), 1.0f);

    EXPECT_EQ(tapPanel(s, 0, 420), Events{}) << "the panels are done once the code is right";
    EXPECT_EQ(digitOf(s, 0), "3");
    openAndLeave(s);
    EXPECT_EQ(s.state(), 5);
}

// --- Stage 44 -------------------------------------------------------------------

constexpr int kTinyDoor = 5;

float doorScale(StageSession& s) { return s.node(kTinyDoor)->scale(); }

// The scale a pinch reaches: the spread in float, then 0.002 a point on top of the start.
float pinched(float startScale, float spread) {
    // The results are compared for exact equality with the door's scale, so this sum has to round
    // as the stage's does; reordering it or casting earlier can change the last bit and fail the
    // tests. Example: a spread of 100 from 0.02 gives 100 * 0.002 + 0.02 = 0.22.
    return static_cast<float>(spread * velmora::GameScene44::scalePerPoint + startScale);
}

// The scale follows from the change in distance since the second finger landed, added to the scale
// the door had then. The steps move each finger in turn and then close the gap, to cover growth,
// shrinking and the floor at 0.
TEST(Stage44Pinch, EachPointOfSpreadGrowsTheDoorBy0002) {
    StageSession s(44);
    fingerDown(s, 1, 100, 300);
    fingerMove(s, 1, 300, 450);
    EXPECT_EQ(doorScale(s), 0.02f) << "one finger alone does nothing";
    // The finger returns to x 100 so that the pinch below starts from a distance of exactly 10.
    fingerMove(s, 1, 100, 300);

    fingerDown(s, 2, 110, 300);  // 10 apart
    EXPECT_EQ(stageAs<velmora::GameScene44>(s).pinchStartDistance(), 10);
    EXPECT_EQ(stageAs<velmora::GameScene44>(s).pinchStartScale(), 0.02f);
    // The fingers are now 110 apart, 100 more than at the start of the pinch.
    fingerMove(s, 2, 210, 300);
    EXPECT_EQ(doorScale(s), pinched(0.02f, 100));
    // A literal value is checked as well, since pinched() reads the stage's own constant and would
    // follow along if that constant changed.
    EXPECT_NEAR(doorScale(s), 0.22f, 1e-6);
    fingerMove(s, 1, 0, 300);  // either finger counts: 210 apart
    EXPECT_EQ(doorScale(s), pinched(0.02f, 200));

    // A third finger is neither a pinch finger nor a door tap.
    fingerDown(s, 3, 160, 320);
    fingerMove(s, 3, 0, 150);
    fingerUp(s, 3, 0, 150);
    EXPECT_EQ(doorScale(s), pinched(0.02f, 200));

    fingerMove(s, 2, 0, 300);  // fingers together: the door shrinks to 0 and no further
    EXPECT_EQ(doorScale(s), 0.0f);
    // The distance is 200 and the start was 10, hence a spread of 190. The stop at 0 loses
    // nothing, because the scale is worked out from the start of the pinch and not from the last
    // scale shown.
    fingerMove(s, 2, 200, 300);
    EXPECT_EQ(doorScale(s), pinched(0.02f, 190)) << "spreading again brings it back";
    EXPECT_EQ(s.state(), 0);
}

// Covers the handover between pinches: lifting a finger keeps the scale, and the next finger to
// land sets both a new start distance and a new start scale. The loop does this for either finger,
// since the first and the second touch are tracked separately.
TEST(Stage44Pinch, ANewPinchStartsFromTheCurrentScale) {
    // Either finger may be the one lifted and put down again.
    for (int lifted : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "finger " << lifted << " lifted");
        StageSession s(44);
        fingerDown(s, 1, 20, 200);
        fingerDown(s, 2, 30, 200);
        fingerMove(s, 2, 130, 200);
        const float grown = pinched(0.02f, 100);
        ASSERT_EQ(doorScale(s), grown);

        fingerUp(s, lifted, lifted == 1 ? 20 : 130, 200);
        EXPECT_EQ(doorScale(s), grown) << "lifting a finger keeps the size";
        // The finger still down sits at x 130 if finger 1 was lifted and at x 20 if finger 2 was.
        // It has to come back to that spot, so that the new pinch starts from a known distance.
        const int kept = lifted == 1 ? 2 : 1;
        fingerMove(s, kept, 60, 300);  // the finger left alone wanders off and back
        fingerMove(s, kept, lifted == 1 ? 130 : 20, 200);
        EXPECT_EQ(doorScale(s), grown) << "one finger alone does nothing";

        fingerDown(s, 7, 250, 200);  // farther from the other finger: the door must not jump
        EXPECT_EQ(stageAs<velmora::GameScene44>(s).pinchStartScale(), grown);
        // A move to the same place makes the stage work out the scale again with a spread of 0. A
        // start distance left over from the old pinch would show here as a jump, as the fingers
        // are now 120 or 230 apart instead of 110.
        fingerMove(s, 7, 250, 200);
        EXPECT_EQ(doorScale(s), grown);
        // Finger 7 goes 50 points further out, which adds 0.1 to the 0.22 reached before.
        fingerMove(s, 7, 300, 200);
        EXPECT_EQ(doorScale(s), pinched(grown, 50));
    }

    // The pinch is measured from where the lone finger went, not where it landed.
    StageSession s(44);
    fingerDown(s, 1, 20, 200);
    fingerMove(s, 1, 120, 200);
    fingerDown(s, 2, 220, 200);
    EXPECT_EQ(stageAs<velmora::GameScene44>(s).pinchStartDistance(), 100);
    // The finger stays put, so the spread must be 0. Had the start been measured from its landing
    // point at x 20, the start distance would be 200, the spread -100, and the door would shrink
    // to 0.
    fingerMove(s, 1, 120, 200);
    EXPECT_EQ(doorScale(s), 0.02f) << "the door jumped when the first finger moved";
}

// The cancel names finger 2 only, yet both touches have to be forgotten, and finger 1 is still
// down when its later moves are ignored. Any pinch after that needs two newly landed fingers.
TEST(Stage44Pinch, ACancelClearsBothTouches) {
    StageSession s(44);
    fingerDown(s, 1, 20, 200);
    fingerDown(s, 2, 30, 200);
    s.session.cancel({2});
    s.session.frames(1);
    EXPECT_FALSE(stageAs<velmora::GameScene44>(s).firstTouchDown());
    EXPECT_FALSE(stageAs<velmora::GameScene44>(s).secondTouchDown());
    EXPECT_EQ(stageAs<velmora::GameScene44>(s).firstTouchId(), velmora::GameSceneDefault::kNoTouch);
    EXPECT_EQ(stageAs<velmora::GameScene44>(s).secondTouchId(), velmora::GameSceneDefault::kNoTouch);
    fingerMove(s, 1, 300, 400);
    EXPECT_EQ(doorScale(s), 0.02f) << "the uncancelled finger no longer pinches";

    fingerDown(s, 3, 300, 150);  // one new finger is only the first of a new pinch
    fingerMove(s, 3, 300, 450);
    EXPECT_EQ(doorScale(s), 0.02f);
    fingerDown(s, 4, 300, 440);  // 10 from where finger 3 went
    // Finger 4 ends 260 points from finger 3, a spread of 250. Both fingers share x 300, so this
    // pinch also shows that vertical distance counts.
    fingerMove(s, 4, 300, 190);
    EXPECT_EQ(doorScale(s), pinched(0.02f, 250)) << "two new fingers pinch again";
}

// Growing from 0.02 to 1 takes 0.98 / 0.002 = 490 points. Two pinches are used, the second going
// on from the scale of the first, and the unlock must come once even though the fingers keep
// moving.
TEST(Stage44Pinch, FullSizeUnlocksOnceAndThenTheDoorOpens) {
    StageSession s(44);
    EXPECT_EQ(tapEvents(s, 160, 320), Events{}) << "in state 0 a tap is a pinch finger, never a knock";
    // 490 points of spread in all, in two pinches.
    fingerDown(s, 1, 10, 150);
    fingerDown(s, 2, 20, 150);
    fingerMove(s, 2, 270, 150);  // 250 further apart
    fingerUp(s, 2, 270, 150);
    // The first pinch left the door at 0.5 + 0.02 = 0.52. Landing 10 points away again starts a
    // second one, which needs 240 more points; 229 of them reach only 0.978.
    fingerDown(s, 2, 20, 150);
    fingerMove(s, 2, 249, 150);  // 229 further: not yet
    EXPECT_LT(doorScale(s), 1.0f);
    EXPECT_EQ(s.state(), 0);
    // The first move passes full size, the second goes beyond it and the third closes the pinch
    // again. All three are recorded together, so a second unlock or a shrinking door would show.
    const Events full = s.eventsOf([&] {
        fingerMove(s, 2, 300, 150);
        fingerMove(s, 2, 310, 150);
        fingerMove(s, 2, 20, 150);
    });
    EXPECT_EQ(full, (Events{"sound se_kacha", "state 1"}));
    EXPECT_EQ(doorScale(s), 1.0f) << "moves after full size do nothing";

    fingerUp(s, 2, 20, 150);
    fingerUp(s, 1, 10, 150);
    EXPECT_EQ(tapEvents(s, 160, 200), Events{}) << "below the door zone";
    openAndLeave(s);
    EXPECT_EQ(s.state(), 2);
}

// --- Stage 45 -------------------------------------------------------------------

constexpr int kBar0 = 10, kCentre = 14, kSwitch45 = 6;
// Indexed by key, in the same order as lineStates() and the tags from kBar0 on. Points 0 to 3 are
// the corners of a square of side 80, running top left, top right, bottom right, bottom left, and
// point 4 is its middle. The middle is about 56.6 from each corner, more than twice the reach of
// 25, so no tap can flip two keys.
constexpr Vec2 kTapPoint[5] = {{224, 365}, {304, 365}, {304, 285}, {224, 285}, {264, 325}};

Rect frameOf(StageSession& s, int tag) { return s.sprite(tag)->frameRect(); }
std::array<int, 5> linesOf(StageSession& s) {
    std::array<int, 5> out{};
    for (int k = 0; k < 5; ++k) out[k] = stageAs<velmora::GameScene45>(s).lineStates().at(k);
    return out;
}

// The reach is a circle with its edge included: 15 and 20 off give 225 + 400 = 625, which is 25
// squared, while 16 and 20 off give 656 and miss. Each case gets a fresh stage, so one flip cannot
// hide another.
TEST(Stage45Figure, TapsCountWithinExactly25OfTheirPoint) {
    const struct {
        const char* why;
        Vec2 p;
        int flips;  // the key that changes, or -1
    } taps[] = {
        {"on bar 0's point", kTapPoint[0], 0},
        {"25 right of it", {249, 365}, 0},
        {"25.01 above it", {224, 390.01f}, -1},
        {"15 and 20 off the centre's point: 25", {279, 345}, 4},
        {"16 and 20 off: a little over 25", {280, 345}, -1},
        {"25 below bar 2's point", {304, 260}, 2},
        {"in the door zone but within reach of bar 3", {210, 290}, 3},
        {"on bar 1's picture but 30 from its point", {274, 365}, -1},
    };
    for (const auto& c : taps) {
        SCOPED_TRACE(c.why);
        StageSession s(45);
        const Events events = tapEvents(s, c.p.x, c.p.y);
        std::array<int, 5> expected{};
        // Keys start at 0, so a single hit leaves exactly one 1 in the row and a miss leaves five
        // zeros.
        if (c.flips >= 0) expected[c.flips] = 1;
        EXPECT_EQ(linesOf(s), expected);
        EXPECT_EQ(events, c.flips >= 0 ? Events{"sound se_switch"} : Events{}) << joined(events);
    }
}

// After k taps a bar shows picture k % 2 and the centre picture k % 4. Four rounds are the
// shortest run that brings all three tapped pieces back to 0, which the last check relies on.
TEST(Stage45Figure, BarsFlipBetweenTwoPicturesTheCentreTurnsThroughFour) {
    StageSession s(45);
    const Rect bar2[] = {{{40, 0}, {20, 80}}, {{60, 0}, {20, 80}}};
    const Rect bar3[] = {{{0, 130}, {80, 20}}, {{0, 150}, {80, 20}}};
    const Rect centre[] = {{{95, 0}, {70, 70}}, {{165, 0}, {70, 70}}, {{95, 90}, {70, 70}}, {{165, 90}, {70, 70}}};
    for (int k = 1; k <= 4; ++k) {
        s.tap(kTapPoint[2].x, kTapPoint[2].y);
        s.tap(kTapPoint[3].x, kTapPoint[3].y);
        s.tap(kTapPoint[4].x, kTapPoint[4].y);
        EXPECT_EQ(frameOf(s, kBar0 + 2), bar2[k % 2]);
        EXPECT_EQ(frameOf(s, kBar0 + 3), bar3[k % 2]);
        EXPECT_EQ(frameOf(s, kCentre), centre[k % 4]);
        EXPECT_EQ(positionOf(s, kCentre), Vec2(229, 290)) << "the piece keeps its place";
    }
    EXPECT_EQ(linesOf(s), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

// The figure is judged only when the switch is pressed, so a wrong one can be corrected and tried
// again. The wanted keys are 1, 3 and 4; key 0 is set first as the mistake and then tapped back.
TEST(Stage45Figure, TheSwitchUnlocksOnlyTheFigureOnTheCard) {
    StageSession s(45);
    s.tap(kTapPoint[1].x, kTapPoint[1].y);
    s.tap(kTapPoint[3].x, kTapPoint[3].y);
    s.tap(kTapPoint[4].x, kTapPoint[4].y);
    s.tap(kTapPoint[0].x, kTapPoint[0].y);  // one bar too many
    EXPECT_EQ(tapEvents(s, 80, 340), (Events{"sound se_switch"}));
    EXPECT_EQ(pictureOf(s, kSwitch45), "d7_2.png");
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"}));

    s.tap(kTapPoint[0].x, kTapPoint[0].y);  // the figure can still be changed
    ASSERT_EQ(linesOf(s), (std::array<int, 5>{0, 1, 0, 1, 1}));
    EXPECT_EQ(tapEvents(s, 80, 340), (Events{"sound se_kacha", "state 2"}));
    EXPECT_EQ(pictureOf(s, kSwitch45), "d7_1.png");

    EXPECT_EQ(tapEvents(s, kTapPoint[4].x, kTapPoint[4].y), Events{}) << "the figure is fixed now";
    // The point lies 14 and 5 off bar 3's, about 14.9 away and so within its reach.
    EXPECT_EQ(tapEvents(s, 210, 290), Events{}) << "near a corner the figure still takes the tap, not the door";
    EXPECT_EQ(tapEvents(s, 80, 340), Events{}) << "the switch is done";
    EXPECT_EQ(linesOf(s), (std::array<int, 5>{0, 1, 0, 1, 1}));
    openAndLeave(s);
    EXPECT_EQ(s.state(), 4);
}

// --- Stage 46 -------------------------------------------------------------------

constexpr int kRod = 5, kRodDoor = 6;

float rodScale(StageSession& s) { return s.node(kRod)->scaleY(); }

// One finger grabs at `from` and moves straight up (or down) by each of `rises` in turn.
Events pull(StageSession& s, int id, Vec2 from, std::vector<float> rises, bool lift = true) {
    return s.eventsOf([&] {
        fingerDown(s, id, from.x, from.y);
        // Each rise is measured from the grab point and not from the move before, so {30, 60, 90}
        // ends 90 points up, not 180.
        for (float r : rises) fingerMove(s, id, from.x, from.y + r);
        // The finger lifts where its last move left it, so `rises` must hold at least one value.
        // With `lift` false the finger stays down for the caller to go on with.
        if (lift) fingerUp(s, id, from.x, from.y + rises.back());
    });
}

// The scale is the rise over 80, held between 0.2, the short length of 16 points, and 1. So a rise
// of 10 shows as 0.2, 16.5 as 0.20625 and 90 as 1.
TEST(Stage46Rod, MustBePulled80PointsInOneGo) {
    const struct {
        const char* why;
        std::vector<float> rises;
        float scale;
    } pulls[] = {
        {"79 points: almost", {79}, 79.0f / 80},
        {"down: stays short", {-30}, 0.2f},
        {"up then back down", {60, 10}, 0.2f},
        {"16.5 points: just over the short length", {16.5f}, 16.5f / 80},
        {"past 80 in small steps", {30, 60, 90}, 1.0f},
    };
    for (const auto& c : pulls) {
        SCOPED_TRACE(c.why);
        StageSession s(46);
        const Events events = pull(s, 1, {262, 310}, c.rises);
        EXPECT_EQ(rodScale(s), c.scale) << "the rod stays at its last height when let go";
        EXPECT_EQ(s.node(kRod)->scaleX(), 1.0f);
        const bool full = c.scale == 1.0f;
        EXPECT_EQ(countOf(events, "sound se_kacha"), full ? 1 : 0) << joined(events);
        EXPECT_EQ(s.state(), full ? 1 : 0);
        EXPECT_EQ(stageAs<velmora::GameScene46>(s).countedMarks()->isVisible(), full) << "the guide lights when it counts";
    }

    // Two pulls of 40 do not add up: the second counts from its own start.
    StageSession s(46);
    pull(s, 1, {262, 310}, {40});
    ASSERT_EQ(rodScale(s), 0.5f);
    // The rod is 40 points tall after the first pull, so its box reaches up to y 357 and takes a
    // grab at 345; the short rod's box would end at 333. The finger stays down for the next move.
    pull(s, 2, {262, 345}, {10}, false);  // the taller rod's box reaches 302 + 40 + 15
    EXPECT_EQ(rodScale(s), 0.2f) << "the first move of a new pull brings the rod back";
    // The finger is now 40 above its own grab point at 345. If the pulls added up, the rod would
    // be full at 80 and the state would be 1.
    fingerMove(s, 2, 262, 385);
    EXPECT_EQ(rodScale(s), 0.5f);
    EXPECT_EQ(s.state(), 0);
}

// The edges belong to the box: x runs from 258 - 20 to 258 + 28, and y from 302 - 15 to 302 + 16 +
// 15 for the short rod.
TEST(Stage46Rod, GrabBoxFollowsTheRodsHeight) {
    const PointCase grabs[] = {
        {"20 left of the rod", {238, 310}, true}, {"21 left", {237, 310}, false},
        {"28 right of its left edge", {286, 310}, true}, {"29 right", {287, 310}, false},
        {"15 below its foot", {262, 287}, true}, {"16 below", {262, 286}, false},
        {"15 above its short top", {262, 333}, true}, {"16 above", {262, 334}, false},
    };
    for (const auto& c : grabs) {
        SCOPED_TRACE(c.why);
        StageSession s(46);
        // A pull of 100 is more than the 80 needed, so the state alone tells whether the grab was
        // taken.
        pull(s, 1, c.point, {100});
        EXPECT_EQ(s.state(), c.expected ? 1 : 0);
    }
}

// Finger 1 holds the rod without moving while others try their luck. After the cancel no finger
// may pull it until a new one grabs, and the last part checks that the full rod is fixed.
TEST(Stage46Rod, OnlyTheGrabbingFingerPullsAndTheDoorPopsWhenFull) {
    StageSession s(46);
    fingerDown(s, 1, 262, 310);
    // A second finger on the rod is no grab; on the door it knocks.
    const Events second = pull(s, 2, {262, 310}, {100});
    EXPECT_EQ(second, Events{});
    EXPECT_EQ(rodScale(s), 0.2f);
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"}));

    s.session.cancel({1});
    s.session.frames(1);
    // Ninety points above the grab would fill the rod if the cancel had left finger 1 in charge of
    // it.
    fingerMove(s, 1, 262, 400);
    EXPECT_EQ(rodScale(s), 0.2f);
    EXPECT_FALSE(stageAs<velmora::GameScene46>(s).isDragging());

    // Exactly 80 points is enough. The finger stays down so that the door's pop is checked right
    // after the unlock.
    const Events full = pull(s, 3, {262, 320}, {80}, false);
    EXPECT_EQ(full, (Events{"sound se_kacha", "state 1"}));
    EXPECT_GT(s.node(kRodDoor)->scale(), 1.05f) << "the door pops from 1.1, one frame into it";
    fingerUp(s, 3, 262, 400);
    s.session.wait(0.2);
    EXPECT_EQ(s.node(kRodDoor)->scale(), 1.0f);
    EXPECT_EQ(pull(s, 4, {262, 320}, {-60}), Events{}) << "the full rod no longer moves";
    EXPECT_EQ(rodScale(s), 1.0f);
    openAndLeave(s);
    EXPECT_EQ(s.state(), 2);
}

}  // namespace
