// Scenario tests for stages 1 to 6: the rules that carry each puzzle, driven
// through the headless session frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"

namespace {

using namespace stagetest;

// --- Stage 1 ---------------------------------------------------------------------

TEST(Stage1Switch, ShadowsTheDoorZoneItOverlaps) {
    // The constructor waits 1.1 s, past the 1.0 s fade, so the tap below reaches a stage that is
    // already running.
    StageSession s(1);
    // (215, 330) lies in the switch's box and in the door zone: the switch is tested first.
    const Events on = tapEvents(s, 215, 330);
    // has() looks for one line among the tap's events, so other lines logged by the same tap, such
    // as a state change, don't disturb the check.
    EXPECT_TRUE(StageSession::has(on, "sound se_kacha")) << joined(on);
    EXPECT_FALSE(StageSession::has(on, "sound se_don")) << joined(on);
    EXPECT_EQ(s.state(), 1);

    // The hidden off switch still owns its box: neither a knock nor an open door.
    const Events again = tapEvents(s, 215, 330);
    // An empty list is a stricter demand than two has() checks: the second tap may not log
    // anything at all.
    EXPECT_TRUE(again.empty()) << joined(again);
    EXPECT_EQ(s.state(), 1);
    EXPECT_FALSE(s.node(1)->isVisible());

    // (160, 300) lies in the door zone but outside the switch's box, so this tap reaches the door.
    // State 1 lets it open, and the state moves on to 2.
    const Events door = tapEvents(s, 160, 300);
    EXPECT_TRUE(StageSession::has(door, "sound se_dopen")) << joined(door);
    EXPECT_EQ(s.state(), 2);
}

TEST(Stage1Switch, DoorKnocksWhileTheSwitchIsOff) {
    StageSession s(1);
    // The whole list is compared here, so an extra line, for instance a state change, would fail
    // the test as well.
    EXPECT_EQ(tapEvents(s, 160, 300), Events{"sound se_don"});
    EXPECT_EQ(s.state(), 0);
}

// --- Stage 2 ---------------------------------------------------------------------

constexpr int kStage2Door = 5;

// Strokes between (100, 300) and (100, 310), 10 points each: every one counts.
void rub(StageSession& s, int strokes, int& done) {
    // `done` belongs to the caller and carries over between calls, because its parity decides
    // where the next stroke ends. After one stroke the finger is at 310, so the next call has to
    // start with 300. Counting from zero again would send it to 310 once more, a stroke of no
    // length that adds nothing.
    for (int i = 0; i < strokes; ++i, ++done) s.session.move({{0, 100, done % 2 == 0 ? 310.0f : 300.0f}});
    // All strokes of the call are queued first and delivered by this single frame, so the counts
    // hold only if the stage handles each queued move on its own and not just the last one.
    s.session.frames(1);
}

TEST(Stage2Rubbing, StepsOfTwoUntilTheHundredTwentyEighthStroke) {
    StageSession s(2);
    fingerDown(s, 0, 100, 300);
    int done = 0;
    rub(s, 1, done);
    EXPECT_EQ(s.node(kStage2Door)->opacity(), 2);

    // 1 + 126 strokes make 127, and 127 * 2 = 254, one step short of complete.
    const Events upTo127 = s.eventsOf([&] { rub(s, 126, done); });
    EXPECT_EQ(s.node(kStage2Door)->opacity(), 254);
    EXPECT_EQ(s.state(), 0) << "254 + 2 is the first sum that reaches 255";
    EXPECT_FALSE(StageSession::has(upTo127, "sound se_kacha")) << joined(upTo127);

    const Events last = s.eventsOf([&] { rub(s, 1, done); });
    // The 128th stroke brings the sum to 256, and the opacity is held at 255.
    EXPECT_EQ(s.node(kStage2Door)->opacity(), 255);
    EXPECT_EQ(s.state(), 1);
    EXPECT_TRUE(StageSession::has(last, "sound se_kacha")) << joined(last);

    // A visible door is no longer rubbed: no second click.
    EXPECT_TRUE(s.eventsOf([&] { rub(s, 5, done); }).empty());
}

TEST(Stage2Rubbing, ShortMovesAddNothingButMoveTheLastPoint) {
    StageSession s(2);
    fingerDown(s, 0, 100, 300);
    // Each move is 4 points from the one before, 40 in all: a last point kept
    // from the press would have counted most of them.
    for (int i = 1; i <= 10; ++i) fingerMove(s, 0, 100 + 4.0f * i, 300);
    // The loop goes from x 100 to x 140 in steps of 4. If the distance were taken from the press
    // at 100, the second move would already measure 8 and count.
    EXPECT_EQ(s.node(kStage2Door)->opacity(), 0);

    // The last point is now x 140, so this move measures 4.5. It becomes the last point in turn,
    // which makes the next move 149.5 - 144.5 = 5. These values are exact in binary, so the bound
    // itself is tested without rounding.
    fingerMove(s, 0, 144.5f, 300);
    EXPECT_EQ(s.node(kStage2Door)->opacity(), 0) << "4.5 points is short";
    fingerMove(s, 0, 149.5f, 300);
    EXPECT_EQ(s.node(kStage2Door)->opacity(), 2) << "exactly 5 points counts";
}

TEST(Stage2Rubbing, OnlyTheRubbingAreaCountsYetEveryMoveIsRemembered) {
    struct Case {
        float x, y;
        int added;
        const char* why;
    };
    // In order; each point is far from the one before, so only the area decides.
    const Case cases[] = {
        {70, 300, 0, "the left edge is outside"},
        {250, 300, 2, "the right edge is inside"},
        {160, 220, 0, "the bottom edge is outside"},
        {160, 400, 2, "the top edge is inside"},
        {70.5f, 300, 2, "just inside on the left"},
        {250.5f, 300, 0, "just outside on the right"},
        {160, 400.5f, 0, "just outside at the top"},
        {160, 220.5f, 2, "just inside at the bottom"},
    };
    // One session serves all the rows, so the opacity accumulates and the order of the table
    // matters. Four rows add 2 each, which leaves it at 8.
    StageSession s(2);
    // The press is below the rubbing area on purpose: where the finger went down doesn't matter,
    // only where each move ends.
    fingerDown(s, 0, 100, 150);
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fingerMove(s, 0, c.x, c.y);
        expected += c.added;
        EXPECT_EQ(s.node(kStage2Door)->opacity(), expected);
    }
    // A stray move outside is still the last point: coming back 1 point inside adds nothing.
    fingerMove(s, 0, 251, 300);
    // Had the move to 251 been forgotten, the last point would still be (160, 220.5), and this
    // move would be long enough to add 2.
    fingerMove(s, 0, 250, 300);
    EXPECT_EQ(s.node(kStage2Door)->opacity(), expected);
}

TEST(Stage2Door, NeitherKnocksNorOpensUntilFullyVisible) {
    StageSession s(2);
    // Unlike a locked door elsewhere, this one doesn't even answer with a knock while it is
    // invisible.
    const Events knock = tapEvents(s, 160, 300);
    EXPECT_TRUE(knock.empty()) << joined(knock);

    // The press itself is the last point: 3 points on adds nothing.
    fingerDown(s, 0, 160, 300);
    fingerMove(s, 0, 163, 300);
    EXPECT_EQ(s.node(kStage2Door)->opacity(), 0);
    fingerUp(s, 0, 163, 300);

    fingerDown(s, 0, 100, 300);
    // The count starts at 0 because the finger has just gone down at y 300, so the first stroke to
    // 310 has its full 10 points. After an even number of strokes the finger is back at 300, which
    // is where it is then lifted.
    int done = 0;
    rub(s, 128, done);
    fingerUp(s, 0, 100, 300);
    // An assertion that stops the test, since the tap below says nothing about opening if the
    // rubbing didn't finish.
    ASSERT_EQ(s.state(), 1);
    const Events open = tapEvents(s, 160, 300);
    EXPECT_TRUE(StageSession::has(open, "sound se_dopen")) << joined(open);
    EXPECT_EQ(s.state(), 2);
}

// --- Stage 3 ---------------------------------------------------------------------

constexpr int kStage3Slider = 5;

float sliderY(StageSession& s) { return s.node(kStage3Slider)->position().y; }

// The slider takes the finger's y itself, held between 301 and 348, and not the distance moved.
// The finger goes down at 358, ten points above the knob at 348, yet a move to 330 puts the knob
// at 330 and not at 320.
TEST(Stage3Slider, StaysOnItsRailAndUnlocksAtTheBottom) {
    struct Step {
        float fingerY, sliderY;
        int state;
        bool click;
        const char* why;
    };
    // The steps are one continuous drag, so each starts from the state the previous one left. Only
    // the step that reaches 301 clicks; the last one checks that moving up again neither moves the
    // knob nor clicks a second time.
    const Step steps[] = {
        {400, 348, 0, false, "above the rail it is held at the top"},
        {348.5f, 348, 0, false, "just above the top"},
        {330, 330, 0, false, "on the rail it follows the finger"},
        {301.5f, 301.5f, 0, false, "just above the bottom"},
        {301, 301, 1, true, "the bottom unlocks at once"},
        {340, 301, 1, false, "once unlocked it stays down"},
    };
    StageSession s(3);
    fingerDown(s, 0, 74, 358);
    for (const Step& st : steps) {
        SCOPED_TRACE(st.why);
        const Events e = s.eventsOf([&] { fingerMove(s, 0, 74, st.fingerY); });
        EXPECT_FLOAT_EQ(sliderY(s), st.sliderY);
        EXPECT_EQ(s.state(), st.state);
        EXPECT_EQ(StageSession::has(e, "sound se_kacha"), st.click) << joined(e);
        // The finger is at x 74 throughout while the knob keeps x 56: the drag never moves it
        // sideways.
        EXPECT_FLOAT_EQ(s.node(kStage3Slider)->position().x, 56);
    }
}

TEST(Stage3Slider, APullPastTheBottomStopsOnIt) {
    StageSession s(3);
    fingerDown(s, 0, 74, 358);
    // One move jumps from 358 to 200 without a stop at 301, so the unlocking must follow from the
    // held position and not from the finger being exactly on the bottom.
    fingerMove(s, 0, 74, 200);
    EXPECT_FLOAT_EQ(sliderY(s), 301);
    EXPECT_EQ(s.state(), 1);
}

TEST(Stage3Slider, OnlyATouchBeginningInTheGrabBoxDrags) {
    struct Case {
        float x, y;
        bool grabs;
        const char* why;
    };
    // The knob sits at (56, 348): the box is 54 < x < 94, 338 < y <= 378.
    const Case cases[] = {
        {54, 358, false, "the left bound is strict"},
        {54.5f, 358, true, "just inside on the left"},
        {93.5f, 358, true, "just inside on the right"},
        {94, 358, false, "the right bound is strict too"},
        {74, 338, false, "the bottom bound is strict"},
        {74, 338.5f, true, "just inside at the bottom"},
        {74, 378, true, "the top bound is inclusive"},
        {74, 378.5f, false, "just above the top"},
        {30, 250, false, "far off, then sliding onto the knob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row needs a fresh session, because a successful grab leaves the knob at 320 and
        // with it a different grab box.
        StageSession s(3);
        fingerDown(s, 0, c.x, c.y);
        // This passes over the knob in every row, including those that pressed outside. If a move
        // could start a drag, the rows expected to miss would end at 320 as well.
        fingerMove(s, 0, 74, 358);  // onto the knob
        fingerMove(s, 0, 74, 320);
        EXPECT_FLOAT_EQ(sliderY(s), c.grabs ? 320 : 348);
    }
}

TEST(Stage3Slider, LettingGoEndsTheDrag) {
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "lifted");
        StageSession s(3);
        fingerDown(s, 0, 74, 358);
        fingerMove(s, 0, 74, 330);
        if (cancelled) {
            s.session.cancel({0});
            s.session.frames(1);
        } else {
            fingerUp(s, 0, 74, 330);
        }
        // The press is far from the knob and the move that follows goes onto the rail. A drag
        // still active after the lift or the cancel would pull the knob to 310; instead it stays
        // at 330, where it was let go.
        fingerDown(s, 0, 250, 200);  // a new touch outside the box
        fingerMove(s, 0, 74, 310);
        EXPECT_FLOAT_EQ(sliderY(s), 330);
        EXPECT_EQ(s.state(), 0);
    }
}

// --- Stage 4 ---------------------------------------------------------------------

TEST(Stage4Key, HintFollowsTheKeyAndTheDoorWantsItInHand) {
    constexpr int kHint = 6;
    struct Step {
        float x, y;
        const char* event;  // nullptr: nothing at all happens
        int state;
        bool hintShown;
        const char* why;
    };
    const float box[] = {69, 308}, door[] = {160, 300}, slot[] = {135, 94};
    // The rows are one play-through and can't be reordered. The state counts the progress: 1 lid
    // half open, 2 key taken, 3 door unlocked, 4 door open. The hint shows only in state 2, and
    // only while the key isn't in hand.
    const Step steps[] = {
        {door[0], door[1], "sound se_don", 0, false, "a closed box, a locked door"},
        {box[0], box[1], "sound se_ko", 1, false, "the lid half open"},
        {door[0], door[1], "sound se_don", 1, false, "still locked"},
        {box[0], box[1], "item add 5 0", 2, true, "the key goes to the first slot"},
        {box[0], box[1], nullptr, 2, true, "an empty box falls through to the bar"},
        {door[0], door[1], "sound se_don", 2, true, "a key in the bar is not a key in hand"},
        {slot[0], slot[1], "item select 5", 2, false, "the key in hand hides the hint"},
        {slot[0], slot[1], "item deselect", 2, true, "put back, the hint shows again"},
        {slot[0], slot[1], "item select 5", 2, false, "in hand once more"},
        {door[0], door[1], "item use 5 0", 3, false, "the key turns in the lock"},
        {slot[0], slot[1], nullptr, 3, false, "the used key's dimmed slot is empty, and the hint is done"},
        {door[0], door[1], "sound se_dopen", 4, false, "the door opens"},
    };
    StageSession s(4);
    for (const Step& st : steps) {
        SCOPED_TRACE(st.why);
        const Events e = tapEvents(s, st.x, st.y);
        // Rows with an event accept further lines beside it, while the nullptr rows accept none.
        if (st.event) EXPECT_TRUE(StageSession::has(e, st.event)) << joined(e);
        else EXPECT_TRUE(e.empty()) << joined(e);
        EXPECT_EQ(s.state(), st.state);
        EXPECT_EQ(s.node(kHint)->isVisible(), st.hintShown);
    }
    // The used key stays in its slot, dimmed, and the slot counts as empty.
    EXPECT_EQ(s.node(velmora::GameSceneDefault::kTagItemSlot0)->opacity(), 50);
    // Using the key clears both the slot and the selection. That is why the tap on the dimmed slot
    // in the table selects nothing.
    EXPECT_EQ(s.stage().itemSlots.at(0), velmora::GameSceneDefault::kNoItem);
    EXPECT_EQ(s.stage().selectedItem, velmora::GameSceneDefault::kNoItem);

    s.waitForDoor();
    s.tap(160, 300);
    EXPECT_TRUE(s.cleared());
    // Walking through the door raises the state once more, from 4 to 5.
    EXPECT_EQ(s.state(), 5);
}

// --- Stage 5 ---------------------------------------------------------------------

constexpr int kStage5Door = 5;

float doorScale(StageSession& s) { return s.node(kStage5Door)->scale(); }

TEST(Stage5Growth, CompleteOnTheHeldFrameAfterTheHundredFirst) {
    StageSession s(5);
    // The press is only queued, so the frame that delivers it is the first of the 101 below.
    // fingerDown() would run a frame of its own and shift the count by one.
    s.session.down({{0, 160, 300}});
    const Events growing = s.eventsOf([&] { s.session.frames(101); });
    EXPECT_FLOAT_EQ(doorScale(s), 1.0099994f) << "0.01 added in double, 101 times";
    EXPECT_EQ(s.state(), 0);
    EXPECT_FALSE(StageSession::has(growing, "sound se_kacha"));

    // Frame 102 completes the door without adding to it: the scale checked after the lift is the
    // same 1.0099994 as after frame 101. The frame judges the size it finds, then stops the
    // growth.
    const Events done = s.eventsOf([&] { s.session.frames(1); });
    EXPECT_TRUE(StageSession::has(done, "sound se_kacha")) << joined(done);
    EXPECT_EQ(s.state(), 1);

    // Grown, it keeps its size when the finger lifts.
    fingerUp(s, 0, 160, 300);
    s.session.frames(30);
    EXPECT_FLOAT_EQ(doorScale(s), 1.0099994f);
}

TEST(Stage5Growth, ShrinksBackWhenReleasedEarly) {
    StageSession s(5);
    s.session.down({{0, 160, 300}});
    s.session.frames(30);
    s.session.up({{0, 160, 300}});
    // 30 held frames grow the door to about 0.30. The lift is delivered in the first of these 10
    // frames, and each of them takes 0.01 away, which leaves 0.20.
    s.session.frames(10);
    EXPECT_NEAR(doorScale(s), 0.20f, 1e-5f);
    s.session.frames(30);
    const float rest = doorScale(s);
    // About 20 more frames are enough to reach 0. Rounding may leave a tiny positive rest that
    // costs one more step, so the end is somewhere between 0 and one step below it, and not
    // exactly 0.
    EXPECT_LE(rest, 0.0f);
    EXPECT_GT(rest, -0.0101f) << "it stops at the first step at or below 0";
    // Ten further frames show that the shrinking has really stopped and that the scale doesn't
    // drift further below 0.
    s.session.frames(10);
    EXPECT_FLOAT_EQ(doorScale(s), rest);
    EXPECT_EQ(s.state(), 0);
}

TEST(Stage5Growth, OnlyATouchBeginningOnTheDoorsPlaceGrowsIt) {
    struct Case {
        float x, y;
        bool grows;
        const char* why;
    };
    // The place is 120 < x <= 200, 220 < y <= 380: strict low, inclusive high.
    const Case cases[] = {
        {120, 300, false, "the left edge is outside"},
        {120.5f, 300, true, "just inside on the left"},
        {200, 300, true, "the right edge is inside"},
        {200.5f, 300, false, "just outside on the right"},
        {160, 220, false, "the bottom edge is outside"},
        {160, 220.5f, true, "just inside at the bottom"},
        {160, 380, true, "the top edge is inside"},
        {160, 390, false, "in the door zone, above the place"},
        {60, 300, false, "beside the door, then sliding onto its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(5);
        fingerDown(s, 0, c.x, c.y);
        fingerMove(s, 0, 160, 300);
        s.session.frames(3);
        // The finger is held for 1 + 1 + 3 = 5 frames, so a growing door stands at about 0.05. The
        // bound of 0.04 leaves room for rounding.
        if (c.grows) EXPECT_GT(doorScale(s), 0.04f);
        else EXPECT_FLOAT_EQ(doorScale(s), 0);
    }
}

TEST(Stage5Door, TapsDoNothingUntilTheDoorIsComplete) {
    StageSession s(5);
    s.session.down({{0, 160, 300}});
    s.session.frames(50);
    // The door is about half grown when the finger lifts, so the taps meet a door that can be seen
    // but isn't complete.
    fingerUp(s, 0, 160, 300);
    for (const float x : {110.0f, 160.0f}) {  // in the door zone; off and on the place
        const Events e = tapEvents(s, x, 300);
        EXPECT_TRUE(e.empty()) << x << ": " << joined(e);
    }
    EXPECT_EQ(s.state(), 0);
}

// --- Stage 6 ---------------------------------------------------------------------

constexpr int kStage6Door = 5, kStage6Arrow = 6;

float doorX(StageSession& s) { return s.node(kStage6Door)->position().x; }

TEST(Stage6Tilt, SpeedStepsAreStrictAndComparedInDouble) {
    struct Case {
        double x;
        float speed;
    };
    // Speed by tilt, mirrored for negative x: 0 up to 0.7, 1 up to 0.8, 2 up to 0.85, 3 up to 0.9,
    // 4 up to 0.95, 5 below 1.0, and 0 again from 1.0 on. Each upper bound up to 0.95 belongs to
    // the slower step.
    const Case cases[] = {
        {0, 0},
        {0.7, 0},  // level
        {0.7000001, 1},
        {0.70000001, 1},  // 0.7 as a float: a float comparison would say level
        {0.8, 1},
        {0.8000001, 2},
        {0.85, 2},
        {0.9, 3},
        {0.95, 4},
        {0.95000001, 5},  // 0.95 as a float
        {0.9999999, 5},
        {1.0, 0},  // on its edge
        {1.3, 0},
        {-0.7, 0},
        {-0.70000001, -1},
        {-0.8, -1},
        {-0.8000001, -2},
        {-0.85, -2},
        {-0.9, -3},
        {-0.95, -4},
        {-0.95000001, -5},
        {-0.9999999, -5},
        {-1.0, 0},
        {-1.3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x = " << c.x);
        StageSession s(6);
        // A tilt of 0.96 moves 5 points a frame: -120 + 20 * 5 = -20.
        tilt(s, 0.96, 0, -0.5, 20);  // away from the left end, so it can move both ways
        tilt(s, 0, 0, -0.5, 1);
        const float from = doorX(s);
        ASSERT_FLOAT_EQ(from, -20);
        // Just one frame is run, so the distance moved equals the speed.
        tilt(s, c.x, 0, -0.5, 1);
        EXPECT_FLOAT_EQ(doorX(s) - from, c.speed);
    }
}

// The zone reaches 60 points to each side of the door's x, strict on the left and inclusive on the
// right, and in height it runs from above 220 up to 400.
TEST(Stage6Door, KnockZoneFollowsTheDoor) {
    struct Tap {
        float x, y;
        bool knocks;
        const char* why;
    };
    // With the door at -120 the zone is -180 < x <= -60.
    const Tap away[] = {
        {-60, 300, true, "the right edge of the door is inside"},
        {-59.5f, 300, false, "just right of the door"},
        {-180, 300, false, "the left edge is outside"},
        {-179.5f, 300, true, "just inside on the left"},
        {-100, 220, false, "the bottom edge is outside"},
        {-100, 400, true, "the top edge is inside"},
        {160, 300, false, "the door's place is empty"},
    };
    // With the door at 0: -60 < x <= 60.
    const Tap halfway[] = {
        {60, 300, true, "the zone came along"},
        {60.5f, 300, false, "just right of it"},
        {-59.5f, 300, true, "just inside on the left"},
        {160, 300, false, "still nothing at its place"},
    };
    StageSession s(6);
    auto check = [&](const Tap& t) {
        SCOPED_TRACE(t.why);
        const Events e = tapEvents(s, t.x, t.y);
        EXPECT_EQ(StageSession::has(e, "sound se_don"), t.knocks) << joined(e);
        EXPECT_EQ(s.state(), 0);
    };
    for (const Tap& t : away) check(t);
    // 24 frames at 5 points take the door from -120 to 0.
    tilt(s, 0.96, 0, -0.5, 24);
    // The tilt stays in force until another is set, so without levelling the door would slide on
    // during the frames of the taps below.
    tilt(s, 0, 0, -0.5, 1);
    ASSERT_FLOAT_EQ(doorX(s), 0);
    for (const Tap& t : halfway) check(t);

    // Tapped while the door is away, the arrow over the door's place swings.
    s.session.frames(20);
    EXPECT_GT(s.node(kStage6Arrow)->rotation(), 0);
    s.session.frames(200);
    // The arrow must be at rest here, otherwise the zero rotation expected at the end would not
    // show that the last tap left it alone.
    ASSERT_FLOAT_EQ(s.node(kStage6Arrow)->rotation(), 0);

    // Home, the door zone covers the arrow and is tested first.
    tilt(s, 0.96, 0, -0.5, 40);
    tilt(s, 0, 0, -0.5, 1);
    ASSERT_EQ(s.state(), 1);
    const Events open = tapEvents(s, 160, 320);
    EXPECT_TRUE(StageSession::has(open, "sound se_dopen")) << joined(open);
    s.session.frames(20);
    EXPECT_FLOAT_EQ(s.node(kStage6Arrow)->rotation(), 0);
}

TEST(Stage6Scrape, LoopsOnlyWhileTheDoorMoves) {
    StageSession s(6);
    // Every call continues the same ride, so the positions and the sound that is already looping
    // carry over from one check to the next.
    auto during = [&](double x, int frames) { return tilt(s, x, 0, -0.5, frames); };

    EXPECT_TRUE(during(-0.96, 5).empty()) << "at the left end a left tilt moves nothing";
    EXPECT_FLOAT_EQ(doorX(s), -120);

    EXPECT_EQ(during(0.86, 1), Events{"loop se_zuu"});
    EXPECT_FLOAT_EQ(doorX(s), -117);
    // Left from -117 by 5: one step past the left end, then it sticks and falls silent.
    EXPECT_TRUE(during(-0.96, 1).empty()) << "the scrape keeps running";
    // The limit is checked before the step, not after it: at -117 the door may still move, and it
    // takes the full 5 points.
    EXPECT_FLOAT_EQ(doorX(s), -122);
    EXPECT_EQ(during(-0.96, 5), Events{"stopsounds"});
    EXPECT_FLOAT_EQ(doorX(s), -122);

    // Ten frames at 5 points lead from -122 to -72.
    EXPECT_EQ(during(0.96, 10), Events{"loop se_zuu"}) << "started once, not every frame";
    EXPECT_EQ(during(0, 5), Events{"stopsounds"}) << "levelled";

    // At 3 a frame the door overshoots its place and is put back on it.
    const Events arrive = during(0.86, 100);
    EXPECT_EQ(arrive, (Events{"loop se_zuu", "stopsounds", "sound se_kacha", "state 1"})) << joined(arrive);
    EXPECT_FLOAT_EQ(doorX(s), 160);

    // Home, it ignores the device.
    EXPECT_TRUE(during(-0.96, 10).empty());
    EXPECT_FLOAT_EQ(doorX(s), 160);
}

TEST(Stage6Door, WaitsForTheRoomToShow) {
    // A bare session is used because StageSession lets the whole fade pass before it returns. Here
    // the device has to be tilted while the stage is still fading in.
    headless::Session session;
    auto* stage = enterTilted(session, 6, 0.96, 0, -0.28);
    // enterTilted() gives up after 120 frames, so this tells a stage that never started from a
    // door that failed to wait.
    ASSERT_EQ(session.runningSceneName(), "GameScene6");
    EXPECT_FALSE(session.logged("loop se_zuu"));
    ASSERT_NE(stage, nullptr);
    EXPECT_FLOAT_EQ(stage->getChildByTag(kStage6Door)->position().x, -120);
    // The first frame of the running stage moves the door by one step of 5, from -120 to -115.
    session.frames(1);
    EXPECT_FLOAT_EQ(stage->getChildByTag(kStage6Door)->position().x, -115);
}

}  // namespace
