// Scenario tests of stages 19 to 24: the rules that carry each puzzle, played
// headless through the real input queue.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SolutionScripts.h"
#include "data/GameDataManager.h"
#include "platform/headless/Replay.h"
#include "stages/GameScene19.h"
#include "stages/GameScene20.h"
#include "stages/GameScene21.h"
#include "stages/GameScene22.h"
#include "stages/GameScene23.h"
#include "stages/GameScene24.h"
#include "tests/game/stages/StageFixture.h"
#include "tests/GameScores.h"

namespace {

using engine::Vec2;
using headless::Session;
using namespace stagetest;

// --- Stage 19 -------------------------------------------------------------------

constexpr int kS19SwitchOn = 2, kS19SwitchOff = 3, kS19Holder = 6, kS19Key = 7;
constexpr Vec2 kS19BoxAt{40, 224}, kS19SwitchAt{230, 335}, kS19HolderAt{46, 348}, kSlot0{135, 94};

// Taking the box does not select it, so the second tap, on slot 0, is needed before the box can go
// on the holder. The assertion ends only this helper when it fails, and the calling test still
// runs on.
void takeAndSelectBox(StageSession& s) {
    s.tap(kS19BoxAt.x, kS19BoxAt.y);
    s.tap(kSlot0.x, kSlot0.y);
    ASSERT_EQ(s.stage().selectedItem, 5);
}

TEST(Stage19FlyingKey, Moves50AFrameAndIsCaughtOnlyWithin19Frames) {
    // The box goes on the holder in the k-th frame after the switch's frame.
    const struct {
        // Counted from the switch's own frame: with k at 1 the holder is tapped in the very next
        // frame, the second frame of the flight.
        int k;
        bool caught;
    } cases[] = {{1, true}, {19, true}, {20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.k) + " after the switch");
        StageSession s(19);
        takeAndSelectBox(s);
        const Events press = tapEvents(s, kS19SwitchAt.x, kS19SwitchAt.y);
        EXPECT_TRUE(followedBy(press, "sound se_switch", "sound se_pushu")) << joined(press);
        EXPECT_EQ(s.state(), 1);
        EXPECT_TRUE(s.node(kS19Holder)->isVisible());
        std::vector<float> xs{positionOf(s, kS19Key).x};
        // The press has already run the first frame of the flight and its x is in the list, so
        // only k - 1 more frames are stepped. With k at 1 the loop does nothing.
        for (int i = 1; i < c.k; ++i) {
            s.session.frames(1);
            xs.push_back(positionOf(s, kS19Key).x);
        }
        std::vector<float> expected;
        // The flight starts from 1040 and moves before the first reading: 990, 940 and so on. The
        // 19th reading is 90, still short of the holder, and the 20th is 40, the x at which a
        // caught key rests. These values are exact in a float, so the lists can be compared with
        // plain equality.
        for (int i = 1; i <= c.k; ++i) expected.push_back(1040.0f - 50 * i);
        EXPECT_EQ(xs, expected);

        const Events place = tapEvents(s, kS19HolderAt.x, kS19HolderAt.y);
        // For k at 1 the key is still far to the right when the box goes down, so the result is
        // known only about twenty frames later. The placing sound is looked for in the events of
        // the tap alone, since it belongs to the box and not to the key's arrival.
        s.session.frames(25);
        EXPECT_EQ(StageSession::has(place, "sound se_ko"), c.caught) << joined(place);
        if (c.caught) {
            EXPECT_EQ(s.state(), 2);
            EXPECT_EQ(pictureOf(s, kS19Holder), "d19_7.png");
            EXPECT_EQ(pictureOf(s, kS19Key), "d19_9.png");
            EXPECT_EQ(positionOf(s, kS19Key), Vec2(40, 346));
            EXPECT_TRUE(s.node(kS19Key)->isVisible());
        } else {
            // Too late: the holder went when the key passed it and the box is still in hand.
            EXPECT_EQ(s.state(), 0);
            EXPECT_FALSE(s.node(kS19Holder)->isVisible());
            EXPECT_EQ(s.stage().selectedItem, 5);
        }
    }
}

// Catching the key needs the box taken, the box selected and the key in flight. Each row leaves
// out at least one of these, and the tap on the holder must then give no event and leave its
// picture as it was.
TEST(Stage19FlyingKey, HolderTakesTheBoxOnlyWhileTheKeyFliesWithTheBoxSelected) {
    const struct {
        const char* why;
        bool take, select, pressSwitch;
    } cases[] = {
        {"the box selected, the switch not pressed", true, true, false},
        {"the key flying, the box taken but not selected", true, false, true},
        {"the key flying, the box still on the floor", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(19);
        if (c.take) s.tap(kS19BoxAt.x, kS19BoxAt.y);
        if (c.select) s.tap(kSlot0.x, kSlot0.y);
        if (c.pressSwitch) s.tap(kS19SwitchAt.x, kS19SwitchAt.y);
        const Events place = tapEvents(s, kS19HolderAt.x, kS19HolderAt.y);
        EXPECT_TRUE(place.empty()) << joined(place);
        EXPECT_EQ(pictureOf(s, kS19Holder), "d19_8.png");
        // Long enough for a started flight to pass the holder and end. In the first row nothing
        // was started and the state simply stays 0.
        s.session.frames(25);
        EXPECT_EQ(s.state(), 0) << "nothing caught the key";
    }
}

TEST(Stage19FlyingKey, FailedFlightTurnsTheSwitchBackAndTheBoxStaysForAnotherTry) {
    StageSession s(19);
    takeAndSelectBox(s);
    s.tap(kS19SwitchAt.x, kS19SwitchAt.y);  // frame 1 of the flight
    // Eighteen more frames bring the flight to frame 19 with the key at x 90, the last frame in
    // which the state is still 1.
    s.session.frames(18);
    ASSERT_EQ(s.state(), 1);
    s.session.frames(1);  // frame 20: the key passes the empty holder
    EXPECT_EQ(s.state(), 0);
    EXPECT_FALSE(s.node(kS19Holder)->isVisible());
    s.session.frames(1);  // frame 21: x -10, still on screen
    EXPECT_TRUE(s.node(kS19SwitchOn)->isVisible());
    EXPECT_TRUE(s.node(kS19Key)->isVisible());
    s.session.frames(1);  // frame 22: x -60, gone
    EXPECT_FALSE(s.node(kS19SwitchOn)->isVisible());
    EXPECT_TRUE(s.node(kS19SwitchOff)->isVisible());
    EXPECT_FALSE(s.node(kS19Key)->isVisible());
    // If the key kept flying, ten more frames would carry it from -60 to -560.
    s.session.frames(10);
    EXPECT_EQ(positionOf(s, kS19Key).x, -60) << "a key that left the screen stops";

    // The box is still selected in the bar: the second flight is caught.
    EXPECT_EQ(s.stage().selectedItem, 5);
    s.tap(kS19SwitchAt.x, kS19SwitchAt.y);
    // The second flight begins again from 1040 and not from where the key stopped, so its first
    // frame shows 990 as before.
    EXPECT_EQ(positionOf(s, kS19Key).x, 990);
    s.tap(kS19HolderAt.x, kS19HolderAt.y);
    s.session.frames(20);
    ASSERT_EQ(s.state(), 2);

    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"})) << "the key is still in the box";
    // The same spot on the holder that took the box now gives the key. The box has left the bar by
    // then, so the key lands in slot 0, and the tap on that slot below selects it.
    const Events take = tapEvents(s, kS19HolderAt.x, kS19HolderAt.y);
    EXPECT_EQ(take, (Events{"item add 6 0", "sound se_zu", "state 3"}));
    EXPECT_FALSE(s.node(kS19Key)->isVisible());
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"})) << "the key is not in hand";
    s.tap(kSlot0.x, kSlot0.y);
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_kacha", "item use 6 0", "state 4"}));
    // The unlocked door takes two more state steps, one to open and one to leave, which is why 4
    // ends as 6.
    openAndLeave(s);
    EXPECT_EQ(s.state(), 6);
}

// --- Stage 20 -------------------------------------------------------------------

constexpr int kS20Key = 16, kS20Wedge = 15;

// Node numbers 5 to 10 serve as the frame numbers too. With no frame visible the result is 0, and
// with two it is -2. Neither can equal a real frame, so a comparison with an expected frame fails
// in both cases.
int shownFrame(StageSession& s) {
    int shown = -1, count = 0;
    for (int f = 5; f <= 10; ++f) {
        if (s.node(f)->isVisible()) {
            shown = f;
            ++count;
        }
    }
    return count == 1 ? shown : -count;  // exactly one frame is ever shown
}

// Knocks and waits until the door lies flat and input is free again.
void knockDown(StageSession& s) {
    s.tap(160, 300);
    s.session.wait(0.5);
    ASSERT_EQ(s.state(), 1);
    ASSERT_EQ(stageAs<velmora::GameScene20>(s).doorFrame(), 5);
}

// The lock has to hold for the whole fall, so the test taps the key's place again and again while
// the door is coming down and checks afterwards that the key was never taken.
TEST(Stage20FallenDoor, FallsWithAShakeAndLocksInputFor044Seconds) {
    StageSession s(20);
    s.tap(160, 300);
    ASSERT_TRUE(s.stage().isLocked);
    int lockedFrames = 1;
    float lowest = 0;
    Events during;
    // The limit of 40 ends the loop even if the lock is never lifted. The count began at 1 because
    // the frame of the knock itself is already a locked one.
    for (int i = 0; i < 40 && s.stage().isLocked; ++i) {
        const Events e = s.eventsOf([&] {
            s.session.tap(160, 320);  // on the key: ignored while locked
            s.session.frames(1);
        });
        during.insert(during.end(), e.begin(), e.end());
        lowest = std::min(lowest, s.stage().position().y);
        if (s.stage().isLocked) ++lockedFrames;
    }
    // 0.1 s wait, 0.1 s fade, 0.04 s down and back, 0.2 s wait: 26.4 frames.
    EXPECT_GE(lockedFrames, 26);
    // At 60 frames a second 0.44 s is 26.4 frames. The small range leaves room for steps that end
    // between two frames and so finish in the next one.
    EXPECT_LE(lockedFrames, 28);
    // The 0.02 s moves are shorter than two frames, so the lowest point seen is 1/1.2 of the way.
    EXPECT_FLOAT_EQ(lowest, -10 / 1.2f);
    // The shake moves the whole stage, so it must end exactly at the origin, or every later tap
    // and picture would be off by the rest.
    EXPECT_EQ(s.stage().position(), Vec2(0, 0));
    EXPECT_EQ(countOf(during, "sound se_dosu"), 1) << joined(during);
    EXPECT_FALSE(StageSession::has(during, "item add 5 0")) << joined(during);
    EXPECT_EQ(shownFrame(s), 5);
    EXPECT_EQ(s.state(), 1);
    EXPECT_EQ(int(s.node(5)->opacity()), 255);
}

// Each frame covers a range of finger heights with its upper end included: up to 220 is frame 5,
// above 220 to 320 frame 6, to 360 frame 7, to 400 frame 8, and higher up frame 9. The last row
// goes from 470 back down to 150, so the frame must follow the finger downwards as well.
TEST(Stage20FallenDoor, LiftedDoorShowsItsFrameByHeight) {
    const struct {
        float y;
        int frame;
    } heights[] = {{220, 5}, {221, 6}, {320, 6}, {321, 7}, {360, 7}, {361, 8},
                   {400, 8}, {401, 9}, {450, 9}, {470, 9}, {150, 5}};
    StageSession s(20);
    knockDown(s);
    fingerDown(s, 0, 160, 165);
    for (const auto& h : heights) {
        SCOPED_TRACE("finger at y " + std::to_string(h.y));
        fingerMove(s, 0, 160, h.y);
        EXPECT_EQ(shownFrame(s), h.frame);
        EXPECT_EQ(stageAs<velmora::GameScene20>(s).doorFrame(), h.frame);
        EXPECT_EQ(s.state(), 1) << "without the key the door never stands";
    }
    // Letting go high up drops it again, with another shake.
    s.session.move({{0, 160, 420}});
    // The table's last height left the door at frame 5, so the finger has gone back up to 420
    // before it lets go. The wait covers the fall and its input lock.
    const Events drop = s.eventsOf([&] {
        s.session.up({{0, 160, 420}});
        s.session.wait(0.5);
    });
    EXPECT_EQ(countOf(drop, "sound se_dosu"), 1) << joined(drop);
    EXPECT_EQ(shownFrame(s), 5);
    EXPECT_FALSE(s.stage().isLocked);
}

// The grab area runs from above 90 to below 230 across and from above 145 to 185 up. The rows test
// both sides of each edge, each on a new stage so that no finger or lifted door is left over from
// the row before.
TEST(Stage20FallenDoor, LiftsOnlyFromTheNearEdgeOfTheLyingDoor) {
    const struct {
        Vec2 grab;
        bool lifts;
    } grabs[] = {{{90, 165}, false},    {{91, 165}, true},  {{229.5f, 165}, true}, {{230, 165}, false},
                 {{160, 145}, false},   {{160, 146}, true}, {{160, 185}, true},    {{160, 186}, false}};
    for (const auto& g : grabs) {
        SCOPED_TRACE(testing::Message() << "grabbed at " << g.grab);
        StageSession s(20);
        knockDown(s);
        // The finger stays down after the move, otherwise the door would drop before it is looked
        // at. Height 330 lies in the range of frame 7, while a grab that missed leaves frame 5.
        hold(s, 0, {g.grab.x, g.grab.y}, {g.grab.x, 330});
        EXPECT_EQ(shownFrame(s), g.lifts ? 7 : 5);
    }
}

// The key's box takes x from 141 to 180 and y from 306 to 335. A tap just outside must neither add
// the item nor hide the key.
TEST(Stage20FallenDoor, KeyIsTakenOnlyWhileTheDoorLiesFlatAndInsideItsBox) {
    const struct {
        Vec2 p;
        bool takes;
    } taps[] = {{{160, 320}, true},  {{140, 320}, false}, {{141, 320}, true}, {{180, 320}, true},
                {{181, 320}, false}, {{160, 305}, false}, {{160, 306}, true}, {{160, 335}, true},
                {{160, 336}, false}};
    for (const auto& t : taps) {
        SCOPED_TRACE(testing::Message() << "tap at " << t.p);
        StageSession s(20);
        knockDown(s);
        const Events e = tapEvents(s, t.p.x, t.p.y);
        EXPECT_EQ(StageSession::has(e, "item add 5 0"), t.takes) << joined(e);
        EXPECT_EQ(s.node(kS20Key)->isVisible(), !t.takes);
    }

    // While the door stands the key's place is the door: a knock, not the key.
    StageSession s(20);
    const Events standing = tapEvents(s, 160, 320);
    EXPECT_EQ(standing, (Events{"sound se_don"}));
    EXPECT_TRUE(s.node(kS20Key)->isVisible());
}

TEST(Stage20FallenDoor, StandsAgainAbove450WithTheKeyAndThenTakesIt) {
    StageSession s(20);
    knockDown(s);
    s.tap(160, 320);  // the key
    // The key has been taken but not selected, and that is enough for the door to stand again.
    // Selecting it matters only later, when the door is unlocked.
    hold(s, 0, {160, 165}, {160, 250});
    ASSERT_EQ(shownFrame(s), 6);
    fingerMove(s, 0, 160, 450);
    EXPECT_EQ(shownFrame(s), 9) << "450 itself is not above 450";
    EXPECT_EQ(s.state(), 1);
    // From frame 6 straight past 450: it stands, whatever was shown before.
    fingerMove(s, 0, 160, 250);
    const Events up = s.eventsOf([&] {
        fingerMove(s, 0, 160, 450.5f);
        s.session.up({{0, 160, 450.5f}});
        s.session.wait(0.5);
    });
    // The whole list is compared, release and wait included, so a drop sound after the finger
    // lifts would fail here: once the door stands, letting go no longer makes it fall.
    EXPECT_EQ(up, (Events{"sound se_ko", "state 2"}));
    EXPECT_EQ(shownFrame(s), 10);
    EXPECT_TRUE(s.node(kS20Wedge)->isVisible());

    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"}));
    s.tap(kSlot0.x, kSlot0.y);
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"item use 5 0", "sound se_kacha", "state 3"}));
    openAndLeave(s);
    EXPECT_EQ(s.state(), 5);
}

// --- Stage 21 -------------------------------------------------------------------

constexpr int kGreen = 5, kYellow = 6, kRed = 7;
// The slots of the bar lie 66 points apart. Which chip sits in which slot depends on the order in
// which the chips are taken.
constexpr Vec2 kGreenSlot{135, 94}, kYellowSlot{201, 94}, kRedSlot{267, 94};

// Takes the chips green, yellow, red: slots 0, 1, 2.
void takeChips(StageSession& s) {
    // The order of these taps matters because each chip goes into the next free slot. slotOf
    // relies on it, and the assertion on the slots would catch a change.
    s.tap(63, 230);
    s.tap(147, 226);
    s.tap(245, 234);
    ASSERT_EQ(s.stage().itemSlots, (std::map<int, int>{{0, kGreen}, {1, kYellow}, {2, kRed}}));
}

Vec2 slotOf(int item) { return item == kGreen ? kGreenSlot : item == kYellow ? kYellowSlot : kRedSlot; }

TEST(Stage21Chips, TenSelectionsInTheBoardsOrderUnlockTheDoor) {
    StageSession s(21);
    takeChips(s);
    EXPECT_EQ(s.stage().selectedItem, -1) << "taking a chip does not select it";
    auto& stage = stageAs<velmora::GameScene21>(s);
    // No chip follows itself in this order. Tapping a selected chip again would deselect it and
    // count as a wrong choice, so each step can be a single tap on a slot.
    const int order[] = {kRed, kYellow, kGreen, kRed, kYellow, kRed, kYellow, kRed, kGreen, kYellow};
    for (int i = 0; i < 9; ++i) {
        s.tap(slotOf(order[i]).x, slotOf(order[i]).y);
        EXPECT_EQ(stage.sequenceProgress(), i + 1);
    }
    EXPECT_EQ(s.state(), 0);
    // A knock on the door does not change the selection, so it neither adds a step nor resets the
    // nine already made. The tenth selection below still completes the order.
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"}));
    const Events last = tapEvents(s, kYellowSlot.x, kYellowSlot.y);
    EXPECT_TRUE(followedBy(last, "item select 6", "sound se_kacha")) << joined(last);
    EXPECT_EQ(s.state(), 1);
    s.session.wait(0.5);
    EXPECT_EQ(positionOf(s, 8), Vec2(97, 411)) << "the board rises one point as it fades";
    EXPECT_EQ(int(s.node(8)->opacity()), 0);

    // Entered again once the door is open, the order must not close it back to "unlocked".
    s.tap(160, 300);
    s.waitForDoor();
    ASSERT_EQ(s.state(), 2);
    const Events again = s.eventsOf([&] {
        s.tap(kGreenSlot.x, kGreenSlot.y);  // the check after step 10 starts over
        for (int item : order) s.tap(slotOf(item).x, slotOf(item).y);
    });
    // Progress reaches 10 a second time, yet there is no unlocking sound and the state stays 2.
    // Were it set back to 1, the last tap would open the door again and not leave the stage.
    EXPECT_EQ(stage.sequenceProgress(), 10);
    EXPECT_FALSE(StageSession::has(again, "sound se_kacha")) << joined(again);
    EXPECT_EQ(s.state(), 2);
    s.tap(160, 300);
    EXPECT_TRUE(s.cleared());
    EXPECT_EQ(s.state(), 3);
}

TEST(Stage21Chips, RepeatCountsOnceAndAWrongChoiceResetsWithoutCounting) {
    const struct {
        const char* why;
        // Only a change of selection is judged. Red and yellow bring progress to 2, then red where
        // green is due sets it to 0, and that same red is not taken as a new first step. Yellow
        // after it is wrong again, so a fresh start needs red to be selected anew.
        std::vector<Vec2> taps;  // after the chips are taken
        int progress;
    } cases[] = {
        {"red, then a tap on nothing: still one step", {kRedSlot, {300, 300}}, 1},
        {"red, red again deselects: a wrong choice", {kRedSlot, kRedSlot}, 0},
        {"red, yellow, then red instead of green: reset, not step 0", {kRedSlot, kYellowSlot, kRedSlot}, 0},
        {"after that reset, yellow is still wrong", {kRedSlot, kYellowSlot, kRedSlot, kYellowSlot}, 0},
        {"green first is wrong, red after it is step 0", {kGreenSlot, kRedSlot}, 1},
        {"red, deselect, red: counts again from the start", {kRedSlot, kRedSlot, kRedSlot}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(21);
        takeChips(s);
        for (Vec2 p : c.taps) s.tap(p.x, p.y);
        EXPECT_EQ(stageAs<velmora::GameScene21>(s).sequenceProgress(), c.progress);
        EXPECT_EQ(s.state(), 0);
    }
}

// --- Stage 22 -------------------------------------------------------------------

// Button i's centre: 0 to 2 on the right, 3 to 5 on the left, from the bottom up.
Vec2 buttonAt(int i) { return {i < 3 ? 240.0f : 80.0f, 285.0f + 50 * (i % 3)}; }

std::string buttonPicture(StageSession& s, int i) { return pictureOf(s, 5 + i); }
bool isDown(StageSession& s, int i) { return buttonPicture(s, i) == (i < 3 ? "d2_1.png" : "d7_1.png"); }

TEST(Stage22Buttons, EachPopsUpAfter69FrameStepsAndARepeatTapDoesNotRestartIt) {
    StageSession s(22);
    auto& stage = stageAs<velmora::GameScene22>(s);
    EXPECT_EQ(tapEvents(s, buttonAt(0).x, buttonAt(0).y), (Events{"sound se_switch"}));
    EXPECT_EQ(stage.pressFrames()[0], 2) << "1 at the tap, and the tap's own frame step";
    s.session.frames(29);
    EXPECT_TRUE(tapEvents(s, buttonAt(0).x, buttonAt(0).y).empty()) << "a button already down is left alone";
    // The count was 2 after the first tap, 31 after 29 frames and 32 after the repeat tap, so 37
    // more make 69. Had the repeat tap restarted it, the count here would be 39.
    s.session.frames(37);
    EXPECT_EQ(stage.pressFrames()[0], 69);
    EXPECT_TRUE(isDown(s, 0));
    s.session.frames(1);
    EXPECT_EQ(stage.pressFrames()[0], 0);
    EXPECT_EQ(buttonPicture(s, 0), "d2_2.png");
}

TEST(Stage22Buttons, SixthPressMustComeBeforeTheFirstPopsUp) {
    // Buttons 0 to 4 in the first five frames; button 5 `late` frames after button 0.
    const struct {
        int late;
        bool solves;
    } cases[] = {{5, true}, {68, true}, {69, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.late) + " frames after the first");
        StageSession s(22);
        for (int i = 0; i < 5; ++i) s.tap(buttonAt(i).x, buttonAt(i).y);
        // Each of the five taps takes one frame, so button 0 goes down in frame 0 and the sixth
        // tap falls in frame `late`. Button 0's count is 2 after frame 0 and 69 after frame 67. In
        // frame 68 the press is handled before the count moves on, so it still solves. One frame
        // later button 0 is already up.
        s.session.frames(c.late - 5);
        const Events sixth = tapEvents(s, buttonAt(5).x, buttonAt(5).y);
        EXPECT_EQ(StageSession::has(sixth, "sound se_kacha"), c.solves) << joined(sixth);
        EXPECT_EQ(s.state(), c.solves ? 1 : 0);
        EXPECT_EQ(isDown(s, 0), c.solves);
        if (!c.solves) continue;
        // Solved: the buttons stay down and fall through to the door rule.
        s.session.frames(100);
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(isDown(s, i)) << "button " << i;
        EXPECT_TRUE(tapEvents(s, buttonAt(3).x, buttonAt(3).y).empty());
        openAndLeave(s);
    }
}

TEST(Stage22Buttons, ButtonOnTheDoorZonesEdgeWinsOverTheKnock) {
    StageSession s(22);
    // The point is 20 to the left of button 0's centre and 15 above it, inside both the button and
    // the door's zone. The button must win, and no knock may be heard with it.
    EXPECT_EQ(tapEvents(s, 220, 300), (Events{"sound se_switch"}));
    EXPECT_TRUE(isDown(s, 0));
    EXPECT_EQ(tapEvents(s, 220, 310), (Events{"sound se_don"})) << "the gap between buttons 0 and 1";
}

TEST(Stage22Buttons, AHeldStillTouchBlocksTheNextUntilItMovesOrATouchEnds) {
    const Vec2 b0 = buttonAt(0);
    const struct {
        const char* why;
        // What frees a held touch is its own movement or the end of any touch, even another
        // finger's. Another finger's movement does not free it, and neither does a cancel of the
        // held finger itself.
        std::function<void(Session&)> between;  // after finger 1 is held on nothing
        bool accepted;
    } cases[] = {
        {"held still", [](Session&) {}, false},
        {"the held finger moved", [](Session& t) { t.move({{1, 305, 205}}); }, true},
        {"another finger moved",
         [](Session& t) {
             t.down({{2, 300, 250}});
             t.move({{2, 305, 255}});
         },
         false},
        {"another finger ended",
         [](Session& t) {
             t.down({{2, 300, 250}});
             t.up({{2, 300, 250}});
         },
         true},
        {"the held finger was cancelled", [](Session& t) { t.cancel({1}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(22);
        fingerDown(s, 1, 300, 200);
        c.between(s.session);
        // Lets the stage handle what `between` queued before the press is recorded, so the two do
        // not fall into the same frame.
        s.session.frames(1);
        const Events press = s.eventsOf([&] {
            fingerDown(s, 3, b0.x, b0.y);
        });
        EXPECT_EQ(StageSession::has(press, "sound se_switch"), c.accepted) << joined(press);
        // Whatever blocked it, that touch's end frees the next one.
        fingerUp(s, 3, b0.x, b0.y);
        // Button 1 is used because button 0 may be down by now, and a button that is down gives no
        // sound whether or not touches are blocked.
        EXPECT_EQ(tapEvents(s, buttonAt(1).x, buttonAt(1).y), (Events{"sound se_switch"}));
    }
}

// --- Stage 23 -------------------------------------------------------------------

constexpr int kHammer = 5, kCase = 6, kShards = 7, kCaseButton = 8;
constexpr Vec2 kCaseAt{267, 89};

// The tilted reading has to last for one frame, or the level one would replace it before the stage
// sees it. The wait then lets the slide finish, so that positions can be checked.
void tilt(StageSession& s, double x) {
    s.session.accel(x, 0, -0.6);
    s.session.frames(1);
    s.session.accel(0, 0, -1);
    s.session.wait(0.3);
}

// Both limits are excluded, so the rows put 0.7 and 1.0 next to values just inside them. The sign
// counts too: a tilt of -0.8 the other way does nothing.
TEST(Stage23Hammer, SlidesInOnlyForASidewaysTiltStrictlyBetween07And1) {
    const struct {
        double x;
        bool slides;
    } tilts[] = {{0.7, false}, {0.7000001, true}, {0.85, true}, {0.9999999, true}, {1.0, false}, {-0.8, false}};
    for (const auto& t : tilts) {
        SCOPED_TRACE("x " + std::to_string(t.x));
        StageSession s(23);
        const Events e = s.eventsOf([&] { tilt(s, t.x); });
        EXPECT_EQ(StageSession::has(e, "sound se_sa"), t.slides) << joined(e);
        EXPECT_EQ(positionOf(s, kHammer), t.slides ? Vec2(20, 180) : Vec2(-100, 180));
        EXPECT_EQ(s.state(), t.slides ? 1 : 0);
        if (t.slides) {
            EXPECT_TRUE(s.eventsOf([&] { tilt(s, 0.8); }).empty()) << "a second tilt does nothing";
        }
    }
}

TEST(Stage23Hammer, TiltDuringTheEnteringFadeDoesNothing) {
    Session session;
    session.launchStage(23);
    session.accel(0.8, 0, -0.6);
    // The tilt is held for 0.9 s and levelled before the fade ends. The 0.5 s after that run past
    // the end of the fade, so a tilt that was only stored and acted on later would show up as
    // well.
    session.wait(0.9);  // inside the 1.0 s fade
    session.accel(0, 0, -1);
    session.wait(0.5);
    EXPECT_FALSE(session.logged("sound se_sa"));
    EXPECT_EQ(session.stageState(), 0);
}

// The same spot on the case gives four results in turn: nothing without the hammer, nothing with
// it unselected, the smash once it is selected, and at last a press of the button that was behind
// the glass.
TEST(Stage23Hammer, GlassBreaksOnlyWithTheHammerSelected) {
    StageSession s(23);
    EXPECT_TRUE(tapEvents(s, kCaseAt.x, kCaseAt.y).empty()) << "no hammer yet";
    EXPECT_TRUE(tapEvents(s, 50, 200).empty()) << "the hammer is still outside the room";
    tilt(s, 0.8);
    EXPECT_EQ(tapEvents(s, 50, 200), (Events{"item add 5 0", "sound se_zu", "state 2"}));
    EXPECT_FALSE(s.node(kHammer)->isVisible());
    EXPECT_TRUE(tapEvents(s, kCaseAt.x, kCaseAt.y).empty()) << "the hammer not selected";
    EXPECT_TRUE(s.node(kCase)->isVisible());

    s.tap(kSlot0.x, kSlot0.y);
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"})) << "the hammer is not for the door";
    // A knock with the hammer in hand neither uses it up nor deselects it, so the case can be
    // tapped next without a new tap on the slot.
    EXPECT_EQ(s.stage().selectedItem, 5);
    const Events smash = tapEvents(s, kCaseAt.x, kCaseAt.y);
    EXPECT_EQ(smash, (Events{"item use 5 0", "sound se_parin", "state 3"}));
    EXPECT_FALSE(s.node(kCase)->isVisible());
    EXPECT_TRUE(s.node(kCaseButton)->isVisible());
    EXPECT_GT(int(s.node(kShards)->opacity()), 200) << "the shards show as they start to fall";
    s.session.wait(0.3);
    EXPECT_EQ(positionOf(s, kShards), Vec2(232, -50));
    EXPECT_EQ(int(s.node(kShards)->opacity()), 0);

    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"})) << "the button is not pressed yet";
    EXPECT_EQ(tapEvents(s, kCaseAt.x, kCaseAt.y), (Events{"sound se_kacha", "state 4"}));
    EXPECT_EQ(pictureOf(s, kCaseButton), "d2_1.png");
    openAndLeave(s);
    EXPECT_EQ(s.state(), 6);
}

// --- Stage 24 -------------------------------------------------------------------

// Dial k's centre: stage 1 top left, 2 top right, 3 bottom left, 4 bottom right.
constexpr Vec2 kDialAt[4] = {{61, 358}, {259, 358}, {61, 278}, {259, 278}};

// The store outlives a session so that several can share it, which also means a file from an
// earlier run would bring its scores along. Removing a file that is not there is no error.
std::string freshStore(const char* name) {
    const std::string path = testing::TempDir() + "/" + name;
    std::filesystem::remove(path);
    return path;
}

// Dials count from 0, so dial 0 belongs to stage 1. Once the code is solved the dials ignore taps,
// so a caller must not expect turns beyond that point to count.
void turn(StageSession& s, int dial, int times) {
    for (int i = 0; i < times; ++i) s.tap(kDialAt[dial].x, kDialAt[dial].y);
}

TEST(Stage24Dials, CycleThroughTheirFacesAndAllZeroNeedsFourTaps) {
    StageSession s(24);
    auto& stage = stageAs<velmora::GameScene24>(s);
    EXPECT_EQ(stage.dialTargets(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.state(), 0) << "matching from the start is not a solve";
    // A dial has four faces, and the fourth tap brings it back to 0 and its first picture. The
    // match is judged after a turn and not on entering, so a code of zeros needs one full round of
    // a dial. Dial k is node 5 + k.
    const char* faces[] = {"d24_3.png", "d24_4.png", "d24_5.png"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tapEvents(s, kDialAt[2].x, kDialAt[2].y), (Events{"sound se_switch"}));
        EXPECT_EQ(pictureOf(s, 7), faces[i]);
        EXPECT_EQ(stage.dialValues()[2], i + 1);
    }
    const Events fourth = tapEvents(s, kDialAt[2].x, kDialAt[2].y);
    EXPECT_EQ(fourth, (Events{"sound se_switch", "sound se_kacha", "state 1"}));
    EXPECT_EQ(pictureOf(s, 7), "d24_2.png");
    EXPECT_GT(s.node(5)->scale(), 1.0f) << "the dials pulse";
    s.session.wait(0.3);
    EXPECT_EQ(s.node(5)->scale(), 1.0f);
    EXPECT_TRUE(tapEvents(s, kDialAt[2].x, kDialAt[2].y).empty()) << "a solved dial no longer turns";
    EXPECT_EQ(stage.dialValues()[2], 0);
    openAndLeave(s);
}

TEST(Stage24Dials, TargetsAreTheStarsOfStages1To4ReadWhenTheStageIsCreated) {
    const std::string store = freshStore("stage24-stars.db");
    {
        // The inner block ends this session before the stage opens the same store, so the scores
        // are read back from the file.
        Session setup({.storePath = store});
        setup.launch();
        const testgame::Scores scores(setup.director());
        scores.saveGameScore(1, 9950);  // 3 stars (par 80)
        scores.saveGameScore(3, 9700);  // 2 stars (par 90)
        scores.saveGameScore(4, 9000);  // 1 star; stage 2 not cleared
    }
    StageSession s(24, {.storePath = store});
    auto& stage = stageAs<velmora::GameScene24>(s);
    ASSERT_EQ(stage.dialTargets(), (std::array<int, 4>{3, 0, 2, 1}));

    // A better result saved now does not change the code of this visit.
    testgame::Scores(s.session.director()).saveGameScore(2, 9990);
    // Dial 1 stays at 0, the target read on entry. Had the new score for stage 2 been taken up,
    // its target would be 3 and the single turn of dial 3 below would not solve the code.
    turn(s, 0, 3);
    turn(s, 2, 2);
    EXPECT_EQ(s.state(), 0);
    EXPECT_TRUE(StageSession::has(tapEvents(s, kDialAt[3].x, kDialAt[3].y), "sound se_kacha"));
    EXPECT_EQ(s.state(), 1);

    // A second visit to the same store reads the scores anew: only the entry for stage 2 differs,
    // now 3.
    StageSession next(24, {.storePath = store});
    EXPECT_EQ(stageAs<velmora::GameScene24>(next).dialTargets(), (std::array<int, 4>{3, 3, 2, 1}));
}

TEST(Stage24Dials, StagesOneToFourClearedByTheirSolutionsSetTheCode) {
    const std::string store = freshStore("stage24-solved.db");
    std::array<int, 4> stars{};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        std::vector<headless::Command> commands;
        std::string error;
        ASSERT_TRUE(headless::parseScript(solutions::textOf(n).value_or(""), commands, error)) << error;
        // Each stage is played in a session of its own on the one store, so the scores of all four
        // add up there before stage 24 reads them.
        Session play({.storePath = store});
        play.launchStage(n);
        ASSERT_TRUE(headless::runScript(play, commands, testing::TempDir(), error)) << error;
        stars[n - 1] = velmora::GameDataManager::getStageRanking(n, testgame::Scores(play.director()).getGameScore(n));
        // With at least one star each, every dial has to be turned. Dial 3 is turned last and does
        // not match until its final tap, so the solve comes exactly at the end and no tap is lost
        // on dials that no longer move.
        EXPECT_GT(stars[n - 1], 0);
    }
    StageSession s(24, {.storePath = store});
    ASSERT_EQ(stageAs<velmora::GameScene24>(s).dialTargets(), stars);
    for (int k = 0; k < 4; ++k) turn(s, k, stars[k]);
    EXPECT_EQ(s.state(), 1);
    openAndLeave(s);
}

}  // namespace
