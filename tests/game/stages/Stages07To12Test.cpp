// Scenario tests of stages 7 to 12: the rules that carry each puzzle, played
// headless through the real input queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "stages/GameScene10.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using engine::Vec2;
using headless::Session;
using namespace stagetest;
using Fingers = std::vector<Session::Finger>;

// --- Stage 7 --------------------------------------------------------------------

constexpr int kLeftBolt = 5, kRightBolt = 6;

TEST(Stage7Bolts, FollowsOnlyTheFirstFingerDown) {
    StageSession s(7);
    fingerDown(s, 1, 41, 350);  // finger 1 takes the left bolt
    const Events second = s.eventsOf([&] {
        s.session.down({{2, 160, 300}});  // on the door: no knock while finger 1 is down
        s.session.down({{3, 280, 350}});  // on the right bolt: not grabbed
        // Both ignored fingers move to places where a followed one would drag its bolt. The moves
        // arrive in the same frame as the presses.
        s.session.move({{2, 60, 370}, {3, 250, 370}});
        s.session.frames(1);
    });
    EXPECT_FALSE(StageSession::has(second, "sound se_don")) << joined(second);
    EXPECT_EQ(positionOf(s, kLeftBolt), Vec2(41, 350)) << "another finger's move dragged the bolt";
    EXPECT_EQ(positionOf(s, kRightBolt), Vec2(280, 350));

    // The bolt takes over the finger's position as it is; (60, 370) lies within the left bolt's
    // box, so nothing is clamped.
    fingerMove(s, 1, 60, 370);
    EXPECT_EQ(positionOf(s, kLeftBolt), Vec2(60, 370));

    // Lifting the other fingers first keeps finger 1 followed; lifting it frees the stage.
    s.session.up({{2, 60, 370}, {3, 250, 370}});
    // The lifts and this move share one frame, and the lifts come first. If lifting any finger
    // ended the drag, the bolt would stay at (60, 370).
    s.session.move({{1, 62, 372}});
    s.session.frames(1);
    EXPECT_EQ(positionOf(s, kLeftBolt), Vec2(62, 372));
    fingerUp(s, 1, 62, 372);
    // The knock doubles as the proof that no finger is followed any more, since a door touch is
    // ignored while one is.
    const Events knock = s.eventsOf([&] { s.tap(160, 300); });
    EXPECT_EQ(knock, (Events{"sound se_don"}));

    // A cancel frees the stage whatever its id: here that of an ignored finger.
    s.session.down({{4, 300, 200}});
    s.session.down({{5, 310, 200}});
    s.session.cancel({5});
    s.session.frames(1);
    EXPECT_EQ(s.eventsOf([&] { s.tap(160, 300); }), (Events{"sound se_don"}));
}

// One drag of a bolt in a fresh stage. The finger goes down at `from`, and `restsAt` is where the
// bolt must stand once it has been lifted. `locks` also decides which picture and how many clicks
// are expected.
struct BoltDrag {
    const char* why;
    int tag;
    Vec2 from;
    bool liftOnly;  // no move: the finger is lifted at `to`
    Vec2 to;
    Vec2 restsAt;
    bool locks;
};

// The left bolt's box runs from (41, 350) to (76, 385) and its lock is the top-right corner; the
// right bolt's runs from (245, 350) to (280, 385) with the lock at the top left. In the first row
// (120, 450) is clamped to (76, 385), which is the corner, and the locked bolt is then put at x
// 75. A bolt goes to the finger's point without keeping the offset of the grab.
const BoltDrag kBoltDrags[] = {
    {"overshooting up and right lands on the corner; the locked left bolt rests 1 point short", kLeftBolt,
     {41, 350}, false, {120, 450}, {75, 385}, true},
    {"exactly on the corner", kLeftBolt, {41, 350}, false, {76, 385}, {75, 385}, true},
    {"one point below the corner is not it", kLeftBolt, {41, 350}, false, {76, 384}, {76, 384}, false},
    {"overshooting only to the right stays on the right edge", kLeftBolt, {41, 350}, false, {120, 360}, {76, 360},
     false},
    {"below and left of its box it stops at the lower-left corner", kLeftBolt, {50, 360}, false, {0, 200},
     {41, 350}, false},
    {"lifting the finger over the corner counts as a last move", kLeftBolt, {41, 350}, true, {90, 400}, {75, 385},
     true},
    {"the right bolt locks in its top-left corner and stays on it", kRightBolt, {280, 350}, false, {200, 420},
     {245, 385}, true},
    {"the right bolt's top-right corner is not its lock", kRightBolt, {280, 350}, false, {300, 420}, {280, 385},
     false},
    {"grabbed on the edge of its box, one point short of the corner", kRightBolt, {295, 365}, false, {246, 385},
     {246, 385}, false},
};

TEST(Stage7Bolts, ClampToTheirBoxAndLockOnlyInTheirCorner) {
    for (const BoltDrag& c : kBoltDrags) {
        SCOPED_TRACE(c.why);
        StageSession s(7);
        const Events events = s.eventsOf([&] {
            if (c.liftOnly) {
                fingerDown(s, 0, c.from.x, c.from.y);
                fingerUp(s, 0, c.to.x, c.to.y);
            } else {
                dragThrough(s, 0, c.from, {c.to});
            }
        });
        EXPECT_EQ(positionOf(s, c.tag), c.restsAt);
        EXPECT_EQ(pictureOf(s, c.tag), c.locks ? "d7_6.png" : "d7_5.png");
        // The lift counts as a last move too, so a count of exactly 1 also shows that a locked
        // bolt doesn't click again when the finger goes up.
        EXPECT_EQ(countOf(events, "sound se_ko"), c.locks ? 1 : 0) << joined(events);
        EXPECT_EQ(s.state(), 0) << "one bolt alone must not unlock the door";
        if (c.locks) {
            // A locked bolt can no longer be grabbed.
            dragThrough(s, 0, c.restsAt, {c.from});
            EXPECT_EQ(positionOf(s, c.tag), c.restsAt);
        }
    }
}

// Both orders are played because the bolt that comes second must unlock the door whichever it is.
TEST(Stage7Bolts, SecondLockedBoltUnlocksTheDoorAtOnce) {
    const struct {
        const char* why;
        int first, second;
    } orders[] = {{"left bolt first", kLeftBolt, kRightBolt}, {"right bolt first", kRightBolt, kLeftBolt}};
    // Through the corner and on, back to the start: the bolt stays locked.
    auto lock = [](StageSession& s, int tag) {
        const Vec2 start = tag == kLeftBolt ? Vec2{41, 350} : Vec2{280, 350};
        const Vec2 beyond = tag == kLeftBolt ? Vec2{100, 420} : Vec2{200, 420};
        // The bolt locks at `beyond`, which is clamped to its corner. The way back to `start` then
        // has to be ignored, although the finger is still down.
        return s.eventsOf([&] { dragThrough(s, 0, start, {beyond, start}); });
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.why);
        StageSession s(7);
        lock(s, order.first);
        EXPECT_EQ(s.eventsOf([&] { s.tap(160, 300); }), (Events{"sound se_don"})) << "knock while one bolt is open";

        const Events second = lock(s, order.second);
        // The click of the bolt and that of the door must be neighbours in the log, with nothing
        // between them, so both come from the same move.
        EXPECT_TRUE(followedBy(second, "sound se_ko", "sound se_kacha")) << joined(second);
        EXPECT_EQ(countOf(second, "sound se_kacha"), 1) << joined(second);
        EXPECT_EQ(s.state(), 1);
        EXPECT_EQ(positionOf(s, kLeftBolt), Vec2(75, 385));
        EXPECT_EQ(positionOf(s, kRightBolt), Vec2(245, 385));
        openAndLeave(s);
    }
}

// --- Stage 8 --------------------------------------------------------------------

constexpr int kPanel = 5;

// One grab of the handle. `panelX` is the position expected after the finger has moved to
// `moveToX` at the same height; 0 is the closed panel.
struct HandleGrab {
    const char* why;
    Vec2 down;
    float moveToX;
    float panelX;
};

// The handle covers 280 < x <= 320 and 300 < y <= 350. The panel's x is the finger's x - 300, and
// at most 0. In the row that goes from 290 to 100 this gives -200, while the distance moved would
// give -190. In the last row 315 - 300 = 15 is held at 0.
const HandleGrab kHandleGrabs[] = {
    {"the strip's left edge is not the handle", {280, 320}, 250, 0},
    {"just inside its left edge", {281, 320}, 250, -50},
    {"its right edge, inclusive", {320, 350}, 250, -50},
    {"its bottom edge is not the handle", {300, 300}, 250, 0},
    {"its top edge, inclusive", {300, 350}, 200, -100},
    {"above the handle", {300, 351}, 250, 0},
    {"the panel takes the finger's x minus 300, not the distance moved", {290, 310}, 100, -200},
    {"pushed to the right it stops at 0", {290, 310}, 315, 0},
};

TEST(Stage8Panel, FollowsTheFingerThatHoldsTheHandle) {
    for (const HandleGrab& c : kHandleGrabs) {
        SCOPED_TRACE(c.why);
        StageSession s(8);
        fingerDown(s, 0, c.down.x, c.down.y);
        fingerMove(s, 0, c.moveToX, c.down.y);
        EXPECT_EQ(positionOf(s, kPanel).x, c.panelX);
        EXPECT_EQ(positionOf(s, kPanel).y, 233);
        EXPECT_EQ(s.state(), 0);
    }
}

// One tap on the door with the panel left part of the way open. `knocks` is true only where the
// door zone isn't covered.
struct PanelKnock {
    const char* why;
    float fingerX;  // where the handle was left: the panel stands at fingerX - 300
    Vec2 tap;
    bool knocks;
};

// The panel covers everything up to fingerX + 20. With the handle left at 100 that is x 120, so
// 120 is covered and 121 is free; with the handle at 300 the panel reaches 320, beyond the door
// zone's right edge at 220.
const PanelKnock kPanelKnocks[] = {
    {"the closed panel covers the whole door zone", 300, {160, 300}, false},
    {"the closed panel covers its right edge too", 300, {220, 400}, false},
    {"uncovered door", 100, {121, 300}, true},
    {"the panel's edge still covers", 100, {120, 300}, false},
    {"the door zone's top-right corner counts", 100, {220, 400}, true},
    {"right of the door zone", 100, {221, 300}, false},
    {"below the door zone", 100, {160, 220}, false},
    {"above the door zone", 100, {160, 401}, false},
};

TEST(Stage8Panel, KnocksOnlyOnTheUncoveredDoor) {
    for (const PanelKnock& c : kPanelKnocks) {
        SCOPED_TRACE(c.why);
        StageSession s(8);
        // dragThrough() lifts the finger where the handle should stay, so the tap afterwards is
        // the only touch on the stage.
        dragThrough(s, 1, {300, 325}, {{c.fingerX, 325}});
        ASSERT_EQ(positionOf(s, kPanel).x, c.fingerX - 300);
        const Events events = s.eventsOf([&] { s.tap(c.tap.x, c.tap.y); });
        EXPECT_EQ(StageSession::has(events, "sound se_don"), c.knocks) << joined(events);
        EXPECT_EQ(s.state(), 0);
    }
}

TEST(Stage8Panel, ClosesAgainUntilPulledFullyAway) {
    StageSession s(8);
    // hold() doesn't lift its finger: finger 1 keeps the handle through the rest of the test until
    // both fingers go up near the end.
    hold(s, 1, {300, 325}, {100, 325});
    ASSERT_EQ(positionOf(s, kPanel).x, -200);

    // 400 - 300 = 100 would push the panel beyond its closed place, so it is held at 0.
    fingerMove(s, 1, 400, 325);
    EXPECT_EQ(positionOf(s, kPanel).x, 0) << "moving back closes the panel";

    // A second finger on the handle does not take it over.
    hold(s, 2, {300, 325}, {50, 325});
    EXPECT_EQ(positionOf(s, kPanel).x, 0);

    fingerMove(s, 1, 25, 325);
    EXPECT_EQ(positionOf(s, kPanel).x, -275);
    EXPECT_EQ(s.state(), 0) << "x 25 is not yet past the end";

    const Events pulled = s.eventsOf([&] {
        // The end lies strictly below x 25. 24.5 would stand for -275.5, yet the panel rests at
        // -275, and the move back to 300 doesn't close it again. Both moves are in one log so that
        // a second click would be counted.
        fingerMove(s, 1, 24.5f, 325);
        fingerMove(s, 1, 300, 325);
    });
    EXPECT_EQ(countOf(pulled, "sound se_kacha"), 1) << joined(pulled);
    EXPECT_EQ(s.state(), 1);
    EXPECT_EQ(positionOf(s, kPanel).x, -275) << "a pulled-away panel no longer moves";
    // Both fingers are lifted first, which leaves the two taps of openAndLeave() as the only
    // touches on the door.
    s.session.up({{1, 300, 325}, {2, 50, 325}});
    s.session.frames(1);
    openAndLeave(s);
}

TEST(Stage8Panel, LiftedOrCancelledFingerLetsGoOfTheHandle) {
    const struct {
        const char* why;
        std::function<void(Session&)> release;
    } cases[] = {{"lifted", [](Session& t) { t.up({{1, 300, 325}}); }},
                 {"cancelled", [](Session& t) { t.cancel({1}); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(8);
        s.session.down({{1, 300, 325}});
        // No frame is run here, so the press, its release and the press of finger 2 are all
        // delivered by the first frame of dragThrough(), in that order. The release must take
        // effect before the next finger is looked at.
        c.release(s.session);
        dragThrough(s, 2, {300, 325}, {{200, 325}});
        EXPECT_EQ(positionOf(s, kPanel).x, -100) << "the next finger could not take the handle";
    }
}

// --- Stage 9 --------------------------------------------------------------------

constexpr int kKey = 7, kHint = 6;
constexpr Vec2 kButton{160, 180};

// Presses the button and runs until the key, on its first fall, stands at y.
void pressAndWaitForKeyAt(StageSession& s, float y) {
    s.tap(kButton.x, kButton.y);
    // The key moves by whole steps of 16 from 600, so `y` must be one of those heights or the loop
    // runs to its limit: 328 = 600 - 17 * 16 and 168 = 600 - 27 * 16. Whole numbers make the exact
    // comparison reliable. The visibility test leaves out the time when the key is still hidden at
    // the top.
    for (int i = 0; i < 120 && !(s.node(kKey)->isVisible() && positionOf(s, kKey).y == y); ++i) s.session.frames(1);
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_EQ(positionOf(s, kKey).y, y);
}

TEST(Stage9FallingKey, StartsAfterTheButtonAndWrapsEvery37Frames) {
    StageSession s(9);
    s.session.frames(30);
    EXPECT_EQ(positionOf(s, kKey), Vec2(160, 600)) << "nothing falls before the button";

    EXPECT_EQ(s.eventsOf([&] { s.tap(kButton.x, kButton.y); }), (Events{"sound se_buon"}));
    // The tap has already run one frame, so this makes 40 frames, or 0.67 s at 60 frames a second,
    // and the three after it make 43.
    s.session.frames(39);
    EXPECT_FALSE(s.node(kKey)->isVisible()) << "0.67 s after the button";
    s.session.frames(3);
    EXPECT_TRUE(s.node(kKey)->isVisible()) << "0.72 s after the button";
    EXPECT_TRUE(s.node(kHint)->isVisible());

    std::vector<float> ys;
    // 80 frames are enough for the rest of the first fall, the return to the top and a full cycle
    // of 37 frames after it.
    for (int i = 0; i < 80; ++i) {
        s.session.frames(1);
        ys.push_back(positionOf(s, kKey).y);
    }
    // The search starts at 1 because each step also looks at the value before. The pair 24, 600
    // marks the return to the top, wherever in the fall the recording happened to begin.
    size_t wrap = 1;
    while (wrap < ys.size() && !(ys[wrap] == 600 && ys[wrap - 1] == 24)) ++wrap;
    // This also guards the copy below, which reads up to index wrap + 37.
    ASSERT_LT(wrap + 37, ys.size()) << "the key never came back to the top from 24";
    // 38 values are one whole cycle and the first value of the next, so the length of the cycle is
    // checked together with its heights.
    std::vector<float> cycle(ys.begin() + wrap, ys.begin() + wrap + 38), expected;
    // The lowest value is k = 36: 600 - 16 * 36 = 24. At k = 37 the key is back at 600 and not at
    // 8.
    for (int k = 0; k <= 37; ++k) expected.push_back(k < 37 ? 600.0f - 16 * k : 600.0f);
    EXPECT_EQ(cycle, expected);
    EXPECT_TRUE(s.eventsOf([&] { s.tap(kButton.x, kButton.y); }).empty()) << "the button works once";
}

// One tap at the falling key. `keyY` is the height the key has when the tap is made, and the
// offset is added to that point.
struct CatchTap {
    const char* why;
    float keyY;
    Vec2 offset;  // from the key's centre
    bool catches;
};

// The box reaches 25 points to each side and 20 up and down, strict on the left and at the bottom.
// The tap itself must also be at y 160 or higher: with the key at 168, an offset of -9 gives 159
// and misses, and -8 gives 160 and catches.
const CatchTap kCatchTaps[] = {
    {"on the key", 328, {0, 0}, true},
    {"the box's right edge counts", 328, {25, 0}, true},
    {"its left edge does not", 328, {-25, 0}, false},
    {"just inside the left edge", 328, {-24, 0}, true},
    {"right of the box", 328, {26, 0}, false},
    {"the box's top edge counts", 328, {0, 20}, true},
    {"its bottom edge does not", 328, {0, -20}, false},
    {"just inside the bottom edge", 328, {0, -19}, true},
    {"above the box", 328, {0, 21}, false},
    {"inside the box but below y 160", 168, {0, -9}, false},
    {"inside the box at y 160", 168, {0, -8}, true},
};

TEST(Stage9FallingKey, IsCaughtInsideItsBoxAboveTheFloor) {
    for (const CatchTap& c : kCatchTaps) {
        SCOPED_TRACE(c.why);
        StageSession s(9);
        pressAndWaitForKeyAt(s, c.keyY);
        // The touch has to be judged before the key falls in that same frame. If the key moved
        // first, it would be at 312, and a tap 20 above 328 would be well outside its box.
        const Events events = s.eventsOf([&] { s.tap(160 + c.offset.x, c.keyY + c.offset.y); });
        EXPECT_EQ(StageSession::has(events, "item add 5 0"), c.catches) << joined(events);
        EXPECT_EQ(s.node(kKey)->isVisible(), !c.catches);
        s.session.frames(5);
        // A missed key has fallen for six frames by now, the one that delivered the tap and these
        // five: 328 - 6 * 16 = 232.
        EXPECT_EQ(positionOf(s, kKey).y == c.keyY, c.catches) << "a caught key stops, a missed one falls on";
    }
}

TEST(Stage9FallingKey, UnlocksTheDoorOnlyWhenSelected) {
    StageSession s(9);
    pressAndWaitForKeyAt(s, 328);
    s.tap(160, 328);
    ASSERT_FALSE(s.node(kKey)->isVisible());

    // Catching the key only puts it in a slot. The door still answers with a knock until the slot
    // has been tapped.
    EXPECT_EQ(s.eventsOf([&] { s.tap(160, 300); }), (Events{"sound se_don"})) << "the key is not in hand";
    EXPECT_EQ(s.eventsOf([&] { s.tap(135, 94); }), (Events{"sound se_switch", "item select 5"}));
    const Events unlock = s.eventsOf([&] { s.tap(160, 300); });
    // The order counts: the item is used up first, then the lock clicks, and the new state comes
    // last.
    EXPECT_EQ(unlock, (Events{"item use 5 0", "sound se_kacha", "state 1"}));
    openAndLeave(s);
}

// --- Stage 10 -------------------------------------------------------------------

constexpr int kKnockDoor = 5;

TEST(Stage10Knocks, TheTenthKnockUnlocks) {
    StageSession s(10);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE("knock " + std::to_string(k));
        // The state is the number of knocks so far, and it is logged after the sound.
        EXPECT_EQ(s.eventsOf([&] { s.tap(160, 300); }), (Events{"sound se_don", "state " + std::to_string(k)}));
    }
    // The tenth knock unlocks the door but doesn't open it: the log has no se_dopen, and the state
    // is 10. The next tap makes it 11, and walking through makes it 12.
    EXPECT_EQ(s.eventsOf([&] { s.tap(160, 300); }), (Events{"sound se_don", "sound se_kacha", "state 10"}));
    EXPECT_EQ(s.eventsOf([&] { s.tap(160, 300); }), (Events{"state 11", "sound se_dopen"}));
    EXPECT_TRUE(s.eventsOf([&] { s.tap(160, 300); }).empty()) << "a tap while the door fades in";
    s.waitForDoor();
    s.tap(160, 300);
    EXPECT_TRUE(s.cleared());
    EXPECT_EQ(s.state(), 12);
}

TEST(Stage10Knocks, CountOnlyInsideTheDoorZone) {
    // Points that tell the door zone from the door picture's box (105-215 x 233-413).
    const PointCase taps[] = {
        {"x 100 is outside", {100, 300}, false},   {"left of the picture, inside the zone", {102, 300}, true},
        {"x 220 is inside", {220, 300}, true},     {"right of the picture, inside the zone", {218, 300}, true},
        {"y 220 is outside", {160, 220}, false},   {"below the picture, inside the zone", {160, 225}, true},
        {"y 400 is inside", {160, 400}, true},     {"on the picture above the zone", {160, 405}, false},
    };
    for (const auto& c : taps) {
        SCOPED_TRACE(c.why);
        // Every point gets a new stage, so the state reads 1 for a knock that counted and 0 for
        // one that didn't.
        StageSession s(10);
        s.tap(c.point.x, c.point.y);
        EXPECT_EQ(s.state(), c.expected ? 1 : 0);
    }
}

TEST(Stage10Knocks, SwellSettlesOverTwoFrames) {
    StageSession s(10);
    // The concrete class is needed to call touchBegan() directly, past the input queue and without
    // running a frame.
    auto& stage = stageAs<velmora::GameScene10>(s);
    const engine::Touch knock(7, {160, 300});
    // The frame that delivers a tap also runs the settling step, so the swell
    // itself is seen only by calling the handler between frames.
    stage.touchBegan(knock);
    EXPECT_EQ(s.node(kKnockDoor)->scale(), 1.05f);
    // The swell sets the scale to 1.05 and doesn't multiply it. Otherwise the second knock would
    // leave the door larger than the first.
    stage.touchBegan(knock);
    EXPECT_EQ(s.node(kKnockDoor)->scale(), 1.05f) << "a fast knock must not swell the door further";
    std::vector<float> settling;
    for (int i = 0; i < 3; ++i) {
        s.session.frames(1);
        settling.push_back(s.node(kKnockDoor)->scale());
    }
    // Each frame takes 0.025 away until the scale is 1.0; the third value shows that it stops
    // there.
    EXPECT_EQ(settling, (std::vector<float>{1.025f, 1.0f, 1.0f}));

    s.tap(160, 300);
    // The frame that delivers the tap swells the door to 1.05 and settles it by one step at once,
    // so 1.025 is the largest scale to be seen from here.
    EXPECT_EQ(s.node(kKnockDoor)->scale(), 1.025f) << "a tap through the frame loop";
    // Two direct calls and one tap: all three counted as knocks, the fast second one included.
    EXPECT_EQ(s.state(), 3);
}

// --- Stage 11 -------------------------------------------------------------------

constexpr int kObject = 5, kShadow = 6, kFloorMark = 7, kPullSwitch = 8;

// Reach is a true distance and strictly below 90. (104, 252) is 54 right and 72 up, and sqrt(54 *
// 54 + 72 * 72) is exactly 90, so it fails. (104, 251) is about 89.2 away and knocks.
TEST(Stage11Switch, OnlyTouchesWithin90OfTheObjectCount) {
    // The object starts at (50, 180).
    const struct {
        const char* why;
        Vec2 p;
        Events expected;
    } taps[] = {
        {"a door-zone tap within reach knocks", {105, 225}, {"sound se_don"}},
        {"exactly 90 away is out of reach", {104, 252}, {}},
        {"just under 90 away knocks", {104, 251}, {"sound se_don"}},
        {"the door's middle is too far", {160, 300}, {}},
        {"the pull switch is too far", {160, 465}, {}},
    };
    for (const auto& c : taps) {
        SCOPED_TRACE(c.why);
        StageSession s(11);
        const Events events = s.eventsOf([&] {
            s.tap(c.p.x, c.p.y);
            // The switch makes its first sound 0.3 s after a pull and its last at 0.9 s. Waiting a
            // full second makes sure that a pull wrongly accepted would appear in the log.
            s.session.wait(1.0);
        });
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(positionOf(s, kPullSwitch), Vec2(160, 460));
    }
}

TEST(Stage11Switch, ObjectIsGrabbedStrictlyWithin20AndKeptInItsBox) {
    // The grab area is a square, not a circle: 19 down and 19 left is almost 27 points from the
    // centre and still grabs, while 20 along one axis alone doesn't.
    const PointCase grabs[] = {
        {"19 right of its centre", {69, 180}, true}, {"20 right", {70, 180}, false},
        {"20 left", {30, 180}, false},               {"19 up", {50, 199}, true},
        {"20 up", {50, 200}, false},                 {"19 down and 19 left", {31, 161}, true},
    };
    for (const auto& c : grabs) {
        SCOPED_TRACE(c.why);
        StageSession s(11);
        dragThrough(s, 0, c.point, {{120, 300}});
        EXPECT_EQ(positionOf(s, kObject), c.expected ? Vec2(120, 300) : Vec2(50, 180));
    }

    // Shadow and floor mark follow; the mark only sideways.
    const struct {
        Vec2 finger, object;
    } moves[] = {{{0, 1000}, {40, 440}}, {{500, -50}, {280, 180}}, {{200, 300}, {200, 300}}};
    // The object is kept within 40 <= x <= 280 and 180 <= y <= 440, so (0, 1000) ends at (40, 440)
    // and (500, -50) at (280, 180). All the moves belong to one drag.
    StageSession s(11);
    s.session.down({{0, 50, 180}});
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << "finger at " << m.finger);
        s.session.move({{0, m.finger.x, m.finger.y}});
        s.session.frames(1);
        EXPECT_EQ(positionOf(s, kObject), m.object);
        EXPECT_EQ(positionOf(s, kShadow), m.object + Vec2(0, 10));
        // The mark takes the object's x after clamping, not the finger's, and its y stays at 167.
        EXPECT_EQ(positionOf(s, kFloorMark), Vec2(m.object.x, 167));
    }
    fingerUp(s, 0, 200, 300);
    // The new press is 60 points from the object and grabs nothing. The object would follow to
    // (100, 200) only if the first drag were still going on.
    dragThrough(s, 1, {260, 300}, {{100, 200}});
    EXPECT_EQ(positionOf(s, kObject), Vec2(200, 300)) << "the end of the drag let go of the object";
}

TEST(Stage11Switch, PullRunsItsSequenceWithTouchesIgnored) {
    StageSession s(11);  // the shadow starts shown
    // The object must be brought up first because the switch is out of reach from its starting
    // place. At (160, 420) it is 45 points from the tap at 465 and 80 from the knock tried at
    // frame 10.
    dragThrough(s, 0, {50, 180}, {{160, 420}});
    s.tap(160, 465);  // frame 1 of the sequence

    // Frame by frame: the shadow's visibility and the moments the sounds play.
    std::vector<int> shadowToggles;
    // -1 stands for a sound that wasn't heard, so a missing one fails the comparison with its
    // frame below.
    int switchSound = -1, kacha = -1;
    bool shadowShown = s.node(kShadow)->isVisible();
    // The tap before the loop ran frame 1. Sixty frames go a little past the last event, expected
    // at 54.
    for (int frame = 2; frame <= 60; ++frame) {
        const Events events = s.eventsOf([&] {
            if (frame == 10) s.session.tap(160, 340);  // within reach of the object: a knock if not ignored
            if (frame == 30) s.session.tap(160, 465);  // the switch again
            s.session.frames(1);
        });
        if (StageSession::has(events, "sound se_switch")) switchSound = frame;
        if (StageSession::has(events, "sound se_kacha")) kacha = frame;
        EXPECT_FALSE(StageSession::has(events, "sound se_don")) << "frame " << frame << ": " << joined(events);
        // Only changes are recorded, so the list holds the frames at which the shadow flips and
        // not its state in every frame.
        if (s.node(kShadow)->isVisible() != shadowShown) {
            shadowShown = !shadowShown;
            shadowToggles.push_back(frame);
        }
        if (frame == switchSound) {
            // At its lowest point the switch hangs 10 points below its resting place; by the end
            // it is back at 460.
            EXPECT_EQ(positionOf(s, kPullSwitch), Vec2(160, 450));
        }
    }
    // The switch comes down in 0.3 s (18 frames), the light flickers three
    // times 0.1 s apart, and the object goes at 0.9 s (54 frames).
    EXPECT_EQ(switchSound, 18);
    // The flips follow the switch's sound at 18 in steps of 6 frames. Three flips from a shown
    // shadow leave it hidden, which the check below confirms.
    EXPECT_EQ(shadowToggles, (std::vector<int>{24, 30, 36}));
    EXPECT_EQ(kacha, 54);
    EXPECT_FALSE(s.node(kShadow)->isVisible());
    EXPECT_EQ(positionOf(s, kPullSwitch), Vec2(160, 460));
    EXPECT_EQ(s.state(), 1);
    s.session.wait(0.2);  // the object and its floor mark fade out
    EXPECT_EQ(int(s.node(kObject)->opacity()), 0);
    EXPECT_EQ(int(s.node(kFloorMark)->opacity()), 0);
    openAndLeave(s);
}

// --- Stage 12 -------------------------------------------------------------------

constexpr int kRightLamp = 5, kLeftLamp = 6;
constexpr Vec2 kLeftLampAt{80, 340}, kRightLampAt{240, 340};

void expectLamps(StageSession& s, bool rightLit, bool leftLit) {
    EXPECT_EQ(pictureOf(s, kRightLamp), rightLit ? "d2_1.png" : "d2_2.png");
    EXPECT_EQ(pictureOf(s, kLeftLamp), leftLit ? "d7_1.png" : "d7_2.png");
}

TEST(Stage12Lamps, BothHeldAtOnceUnlockInEitherOrder) {
    const struct {
        const char* why;
        // Each inner list is delivered as one event with a frame of its own, so a case covers
        // either two separate touches or one set with both fingers.
        std::vector<Fingers> downs;  // one event each
    } cases[] = {
        {"left, then right", {{{1, 80, 340}}, {{2, 240, 340}}}},
        {"right, then left", {{{1, 240, 340}}, {{2, 80, 340}}}},
        {"one set, left first", {{{1, 80, 340}, {2, 240, 340}}}},
        {"one set, right first", {{{1, 240, 340}, {2, 80, 340}}}},
        {"on the lamps' outer corners", {{{1, 60, 320}}, {{2, 260, 360}}}},
    };
    // The corner case shows that a lamp's box includes all its edges: the left one spans 60 to 100
    // by 320 to 360, the right one 220 to 260 at the same height.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(12);
        const Events events = s.eventsOf([&] {
            for (const Fingers& f : c.downs) {
                s.session.down(f);
                s.session.frames(1);
            }
        });
        EXPECT_EQ(countOf(events, "sound se_kacha"), 1) << joined(events);
        EXPECT_EQ(s.state(), 1);
        expectLamps(s, true, true);
        // Solved lamps are ignored, also while a finger still holds one.
        for (Vec2 lamp : {kLeftLampAt, kRightLampAt}) {
            SCOPED_TRACE(testing::Message() << "tap on the lamp at " << lamp);
            EXPECT_TRUE(s.eventsOf([&] { s.tap(lamp.x, lamp.y); }).empty());
        }
        // Fingers 1 and 2 are still down here, so the door must also open and be walked through
        // while the lamps are held.
        openAndLeave(s);
        EXPECT_EQ(s.state(), 3);
    }
}

TEST(Stage12Lamps, DoorOpeningStopsTheRestOfTheSet) {
    StageSession s(12);
    s.session.down({{1, 80, 340}, {2, 240, 340}});
    // The lift is queued behind the press and shares its frame. The lamps must be solved by the
    // press itself, before the lift ends the holds.
    s.session.up({{1, 80, 340}, {2, 240, 340}});
    s.session.frames(1);
    ASSERT_EQ(s.state(), 1);
    // The first door touch opens the door; the second must not walk through it at once.
    s.session.down({{3, 160, 300}, {4, 170, 300}});
    s.session.frames(1);
    // Both points are in the door zone. If the second touch were handled as well, the state would
    // already be 3 and the stage cleared.
    EXPECT_EQ(s.state(), 2);
    EXPECT_FALSE(s.cleared());
    s.session.up({{3, 160, 300}, {4, 170, 300}});
    s.waitForDoor();
    s.tap(160, 300);
    EXPECT_TRUE(s.cleared());
}

TEST(Stage12Lamps, OneTouchSwapsTheLitLamp) {
    StageSession s(12);
    EXPECT_EQ(s.eventsOf([&] { s.tap(kLeftLampAt.x, kLeftLampAt.y); }), (Events{"sound se_switch"}));
    expectLamps(s, false, true);
    // x 220 is both the right lamp's edge and the door zone's: the lamp wins.
    EXPECT_EQ(s.eventsOf([&] { s.tap(220, 340); }), (Events{"sound se_switch"}));
    expectLamps(s, true, false);
    // A tap lifts its finger again, so neither lamp is held after the two taps, and the door stays
    // locked although both have been lit in turn.
    EXPECT_EQ(s.eventsOf([&] { s.tap(160, 300); }), (Events{"sound se_don"}));
    EXPECT_EQ(s.state(), 0);
}

TEST(Stage12Lamps, SecondFingerOnAHeldLampDoesNothing) {
    StageSession s(12);
    fingerDown(s, 1, 80, 340);
    const Events again = s.eventsOf([&] {
        // The finger lands on the lamp that finger 1 already holds. It makes no sound, and its
        // lift below must not count as the end of that hold.
        fingerDown(s, 2, 85, 345);
        fingerUp(s, 2, 85, 345);  // must not let go of finger 1's hold
    });
    EXPECT_TRUE(again.empty()) << joined(again);
    // The right lamp solves the stage only with the left one still held, which shows that finger
    // 1's hold outlived finger 2.
    fingerDown(s, 3, 240, 340);
    EXPECT_EQ(s.state(), 1);
}

TEST(Stage12Lamps, HoldEndsWhenTheFingerLeavesItsLamp) {
    // After `release`, finger 9 touches the other lamp: it solves the stage
    // only if the first lamp is still held.
    const struct {
        const char* why;
        // `holdRight` chooses the lamp that finger 1 presses first; the other one is used for the
        // closing test.
        bool holdRight;
        std::function<void(Session&)> release;
        bool stillHeld;
    } cases[] = {
        {"sliding within the lamp", false, [](Session& t) { t.move({{1, 95, 355}}); }, true},
        {"sliding onto the lamp's edge", false, [](Session& t) { t.move({{1, 100, 360}}); }, true},
        {"sliding off the lamp", false, [](Session& t) { t.move({{1, 80, 300}}); }, false},
        {"sliding off and back", false, [](Session& t) { t.move({{1, 80, 300}}); t.move({{1, 80, 340}}); }, false},
        {"another finger sliding", false,
         [](Session& t) { t.down({{2, 160, 200}}); t.move({{2, 300, 200}}); }, true},
        {"lifting the finger", false, [](Session& t) { t.up({{1, 80, 340}}); }, false},
        {"a cancel", false, [](Session& t) { t.cancel({1}); }, false},
        {"sliding off the right lamp", true, [](Session& t) { t.move({{1, 240, 300}}); }, false},
        {"sliding within the right lamp", true, [](Session& t) { t.move({{1, 225, 325}}); }, true},
        {"lifting the finger from the right lamp", true, [](Session& t) { t.up({{1, 240, 340}}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(12);
        const Vec2 held = c.holdRight ? kRightLampAt : kLeftLampAt, other = c.holdRight ? kLeftLampAt : kRightLampAt;
        fingerDown(s, 1, held.x, held.y);
        // What `release` queues is delivered by the one frame below, even when it is two moves.
        // Sliding off and back therefore ends the hold only if the first of the moves is judged
        // too, and not just the place where the finger ends up.
        c.release(s.session);
        s.session.frames(1);
        expectLamps(s, c.holdRight, !c.holdRight);  // letting go leaves the lamp lit
        const Events events = s.eventsOf([&] {
            // Finger 9 is an id that no case uses, so it can't be mistaken for a finger that is
            // already down.
            fingerDown(s, 9, other.x, other.y);
        });
        if (c.stillHeld) {
            EXPECT_EQ(s.state(), 1) << joined(events);
            expectLamps(s, true, true);
        } else {
            // With no lamp held, the touch is an ordinary one: it moves the light to the lamp just
            // touched, and the state stays 0.
            EXPECT_EQ(events, (Events{"sound se_switch"}));
            EXPECT_EQ(s.state(), 0);
            expectLamps(s, !c.holdRight, c.holdRight);
        }
    }
}

}  // namespace
