// Scenario tests of stages 37 to 42: the rules that carry each puzzle, played
// headless through the real input queue.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "stages/GameScene38.h"
#include "stages/GameScene39.h"
#include "stages/GameScene40.h"
#include "stages/GameScene41.h"
#include "stages/GameScene42.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using engine::Vec2;
using namespace stagetest;

// --- Stage 37 --------------------------------------------------------------------

constexpr int kLeftGauge = 5, kRightGauge = 10, kLockUp = 3, kLockDown = 2;
constexpr Vec2 kSwitch{80, 340}, kLock{240, 340};

// The float is widened to double before comparing, so both bounds are inclusive but not symmetric
// for floats: 0.6f is about 0.60000002 and passes, while 0.8f is about 0.80000001 and fails.
bool inGaugeWindow(float level) { return level >= 0.6 && level <= 0.8; }

// Records both gauges after each of 460 frames, then reads every second frame as one step. Index k
// of the step lists is the level after k steps, which is what the window assertions count in.
TEST(Stage37Gauges, StepThirtyTimesASecondAndMeetTheWindowAtDifferentTimes) {
    StageSession s(37);
    s.session.frames(10);
    EXPECT_EQ(s.node(kLeftGauge)->scaleY(), 0) << "with the light on the gauges stay empty";
    EXPECT_EQ(s.eventsOf([&] { s.tap(kSwitch.x, kSwitch.y); }), (Events{"sound se_pi"}));
    ASSERT_TRUE(s.node(8)->isVisible()) << "the switch shows the light off";

    std::vector<float> leftByFrame, rightByFrame;
    for (int f = 0; f < 460; ++f) {
        s.session.frames(1);
        leftByFrame.push_back(s.node(kLeftGauge)->scaleY());
        rightByFrame.push_back(s.node(kRightGauge)->scaleY());
    }
    // Step k (from 1) is the k-th second frame from the first that moved: 1/30 s apart.
    size_t first = 0;
    while (first < leftByFrame.size() && leftByFrame[first] == 0) ++first;
    // The first step may land on the first or second recorded frame, depending on where the step
    // timer stood at the tap. Pairing the frames from that point keeps the rest independent of the
    // phase.
    ASSERT_LT(first, 2u) << "the first step comes within 1/30 s";
    // Both lists are seeded with the empty level so that index and step number agree: left[1] is
    // the level after the first step.
    std::vector<float> left{0}, right{0};
    // Takes frames in pairs: the first holds the new level, the second must repeat it. The f + 1
    // bound drops an unpaired last frame.
    for (size_t f = first; f + 1 < leftByFrame.size(); f += 2) {
        EXPECT_EQ(leftByFrame[f + 1], leftByFrame[f]) << "moved between steps, frame " << f + 1;
        EXPECT_EQ(rightByFrame[f + 1], rightByFrame[f]);
        left.push_back(leftByFrame[f]);
        right.push_back(rightByFrame[f]);
    }
    // Index 220 is read below, so 221 entries are needed. 460 frames give 230 steps, or 229 when
    // the first one comes a frame late, plus the seeded zero.
    ASSERT_GE(left.size(), 221u);
    EXPECT_EQ(left[1], 0.01f);
    EXPECT_EQ(right[1], 0.005f);
    EXPECT_EQ(left[60], 0.5999997f) << "60 steps of 0.01 in float fall short of 0.6";
    std::vector<int> leftIn, rightIn;
    for (int k = 1; k <= 220; ++k) {
        if (inGaugeWindow(left[k])) leftIn.push_back(k);
        if (inGaugeWindow(right[k])) rightIn.push_back(k);
    }
    ASSERT_FALSE(leftIn.empty());
    ASSERT_FALSE(rightIn.empty());
    // Because step 60 falls just short of 0.6, the left gauge is in the window for steps 61 to 80.
    // The right one, at half the speed, is in for steps 121 to 160. The spans do not overlap, so a
    // single uninterrupted fill from empty never has both gauges in the window.
    EXPECT_EQ(leftIn.front(), 61);
    EXPECT_EQ(leftIn.back(), 80);
    EXPECT_EQ(leftIn.size(), 20u);
    EXPECT_EQ(rightIn.front(), 121);
    EXPECT_EQ(rightIn.back(), 160);
    EXPECT_EQ(rightIn.size(), 40u);
    EXPECT_LT(left[99], 1.0f);
    // Step 100 is deliberately not pinned here: the rounded sum of 0.01 steps can still be short
    // of 1 there. One step later the level must be exactly 1, not 1.01.
    EXPECT_EQ(left[101], 1.0f) << "the left gauge tops out at exactly 1";
    EXPECT_EQ(right[220], 1.0f);

    // Back on: both sink, left first, to exactly 0.
    s.tap(kSwitch.x, kSwitch.y);
    // 420 frames make 210 steps. The right gauge needs 200 to cover its full height at the 0.005
    // it rose by, so this leaves a small margin.
    s.session.frames(420);
    EXPECT_EQ(s.node(kLeftGauge)->scaleY(), 0);
    EXPECT_EQ(s.node(kRightGauge)->scaleY(), 0);
}

// One press of the lock: the two gauge levels at that moment and whether the lock should open. The
// text names the row in a failure trace.
struct LockPress {
    const char* why;
    float left, right;
    bool opens;
};

// std::nextafter gives the neighbouring float, so the edge rows sit a single representable value
// inside or outside the window. A changed comparison, or bounds turned into floats, would flip at
// least one of them.
const LockPress kLockPresses[] = {
    {"both in the middle of the window", 0.7f, 0.7f, true},
    {"both on its low edge", 0.6f, 0.6f, true},
    {"just under its top edge", std::nextafter(0.8f, 0.0f), std::nextafter(0.8f, 0.0f), true},
    {"the float 0.8 lies above 0.8", 0.8f, 0.7f, false},
    {"left just under the window", std::nextafter(0.6f, 0.0f), 0.7f, false},
    {"right just under the window", 0.7f, std::nextafter(0.6f, 0.0f), false},
    {"left in, right empty", 0.7f, 0, false},
    {"left full, right in", 1, 0.7f, false},
};

TEST(Stage37Gauges, LockOpensOnlyWithBothGaugesInTheWindow) {
    for (const LockPress& c : kLockPresses) {
        SCOPED_TRACE(c.why);
        // A new session for each row, since a row that opens the lock leaves the stage in state 1
        // and would spoil the next.
        StageSession s(37);
        // Set just before the tap, which is delivered before the frame's step.
        s.node(kLeftGauge)->setScaleY(c.left);
        s.node(kRightGauge)->setScaleY(c.right);
        const Events events = tapEvents(s, kLock.x, kLock.y);
        if (c.opens) {
            // Opening the lock and refusing it have different sounds, so the event list alone
            // tells the two apart; the state and the door knock then confirm it.
            EXPECT_EQ(events, (Events{"sound se_kacha", "state 1"}));
            EXPECT_TRUE(s.node(kLockDown)->isVisible());
            EXPECT_FALSE(s.node(kLockUp)->isVisible());
        } else {
            EXPECT_EQ(events, (Events{"sound se_switch"}));
            EXPECT_EQ(s.state(), 0);
            EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"})) << "still locked: a knock";
        }
    }
}

TEST(Stage37Gauges, SwitchKeepsWorkingOnceUnlockedAndTheGaugesStopAtTheClear) {
    StageSession s(37);
    s.node(kLeftGauge)->setScaleY(0.7f);
    s.node(kRightGauge)->setScaleY(0.7f);
    s.tap(kLock.x, kLock.y);
    ASSERT_EQ(s.state(), 1);
    EXPECT_TRUE(tapEvents(s, kLock.x, kLock.y).empty()) << "the lock is done; x 240 is outside the door zone";
    s.node(kLeftGauge)->setScaleY(0.8f);  // a gauge out of the window no longer matters
    openAndLeave(s);
    EXPECT_EQ(s.state(), 3);
    // The result panel takes the screen; the gauges freeze where they were.
    const float left = s.node(kLeftGauge)->scaleY();
    // Thirty frames would hold about fifteen gauge steps, so a step timer still running after the
    // clear has time to show.
    s.session.frames(30);
    EXPECT_EQ(s.node(kLeftGauge)->scaleY(), left);
}

TEST(Stage37Gauges, SwitchTogglesAfterTheLockIsOpen) {
    StageSession s(37);
    s.node(kLeftGauge)->setScaleY(0.7f);
    s.node(kRightGauge)->setScaleY(0.7f);
    s.tap(kLock.x, kLock.y);
    s.tap(160, 300);  // the door opens
    s.waitForDoor();
    // Starts with the light on and ends with it off, which the opacity check after the loop relies
    // on. Nodes 8 and 9 must swap, with one of them visible at a time.
    for (bool off : {true, false, true}) {
        EXPECT_EQ(tapEvents(s, kSwitch.x, kSwitch.y), (Events{"sound se_pi"}));
        EXPECT_EQ(s.node(8)->isVisible(), off);
        EXPECT_EQ(s.node(9)->isVisible(), !off);
    }
    // 15 frames are 0.25 s, a little longer than the fade.
    s.session.frames(15);
    EXPECT_EQ(s.node(7)->opacity(), 0) << "the light faded out over 0.2 s";
}

// --- Stage 38 --------------------------------------------------------------------

TEST(Stage38Panels, EachPanelCountsRoundFromNineToZero) {
    StageSession s(38);
    for (int expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}) {
        EXPECT_EQ(tapPanel(s, 2, 360), (Events{"sound se_switch"}));
        EXPECT_EQ(digitOf(s, 2), std::to_string(expected));
    }
    // Eleven taps leave panel 2 at 1, since 11 wraps past 9 and 0. The other panels still at 0
    // show that a tap changes just the panel it hits.
    EXPECT_EQ(stageAs<velmora::GameScene38>(s).panelDigits().digits, (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_EQ(digitOf(s, 0), "0");
}

TEST(Stage38Panels, CodeBringsTheDoorWithBothSoundsAndFreezesThePanels) {
    StageSession s(38);
    // The code is 8, 6, 0, 7. Panel 2 already shows its 0 and is left alone, and panel 3 gets 6
    // taps here, so the next single tap completes the code.
    tapPanel(s, 0, 360, 8);
    tapPanel(s, 1, 360, 6);
    tapPanel(s, 3, 360, 6);
    EXPECT_TRUE(tapEvents(s, 160, 300).empty()) << "no door to knock on yet";

    const Events last = tapPanel(s, 3, 360);
    EXPECT_EQ(last, (Events{"sound se_switch", "sound se_kacha", "state 1"})) << joined(last);
    // Read right after the tap, while the panel is still near its starting size; the check after
    // the wait shows it has settled back to 1.
    EXPECT_GT(s.node(11)->scale(), 1.1f) << "the panels swell from 1.2";
    EXPECT_TRUE(tapEvents(s, 160, 300).empty()) << "state 1: the door is still fading in";
    s.session.wait(0.25);
    EXPECT_EQ(s.state(), 2);
    EXPECT_EQ(s.node(2)->opacity(), 255);
    EXPECT_EQ(s.node(11)->scale(), 1.0f);

    // Panels 1 and 2 lie in the door zone and still take the tap, silently.
    EXPECT_TRUE(tapPanel(s, 1, 360).empty());
    // If the panels still counted, panel 1 would now show 7. If the tap fell through to the door
    // behind, the state would leave 2.
    EXPECT_TRUE(tapPanel(s, 2, 360).empty());
    EXPECT_EQ(digitOf(s, 1), "6");
    EXPECT_EQ(s.state(), 2);
    openAndLeave(s);
}

// --- Stage 39 --------------------------------------------------------------------

constexpr int kBar = 5;
constexpr float kBoardX39[] = {55, 125, 195, 265};

// Waits for tick 0, then walks one whole cycle frame by frame and counts the frames in which each
// lamp is at full opacity. A flash has to be at 255 for exactly one frame for the counts to come
// out.
TEST(Stage39Lamps, FlashInA201StepCycleTheBoardsCountsInTheirColours) {
    StageSession s(39);
    auto& stage = stageAs<velmora::GameScene39>(s);
    while (stage.blinkTick() != 0) s.session.frames(1);
    EXPECT_EQ(s.node(kBar)->scaleX(), 0);

    std::array<int, 4> flashes{};  // tags 10 to 13
    std::vector<int> lampAFlashSteps;
    for (int step = 1; step <= 201; ++step) {
        s.session.frames(1);
        // The tick runs from 0 to 200 and wraps on step 201. The bar follows it as tick / 200:
        // 0.25 at step 50, full at step 200, and empty again on the last step.
        ASSERT_EQ(stage.blinkTick(), step % 201);
        EXPECT_EQ(s.node(kBar)->scaleX(), static_cast<float>(step % 201) / 200.0f);
        for (int lamp = 0; lamp < 4; ++lamp) {
            if (s.node(10 + lamp)->opacity() != 255) continue;
            ++flashes[lamp];
            if (lamp == 0) lampAFlashSteps.push_back(step);
        }
        // Counts of 4, 5 and 8 divide 200 evenly, so those lamps can end the cycle with a flash.
        // The red lamp flashes at multiples of 30, the last being 180, as 210 lies beyond the
        // cycle.
        if (step == 200) {
            EXPECT_EQ(s.node(10)->opacity(), 0) << "red rests at step 200";
            EXPECT_EQ(s.node(11)->opacity(), 255);
            EXPECT_EQ(s.node(12)->opacity(), 255);
            EXPECT_EQ(s.node(13)->opacity(), 255);
        }
    }
    EXPECT_EQ(flashes, (std::array<int, 4>{6, 4, 5, 8}));
    EXPECT_EQ(lampAFlashSteps, (std::vector<int>{30, 60, 90, 120, 150, 180}));
    // Blue, green, yellow and red boards ask for the counts of the lamps of their colours.
    EXPECT_EQ((std::array<int, 4>{flashes[1], flashes[2], flashes[3], flashes[0]}), velmora::GameScene39::kCode);
}

TEST(Stage39Boards, RiseByTenthsAndTheCodeShowsTheDoor) {
    StageSession s(39);
    EXPECT_TRUE(tapEvents(s, 160, 300).empty()) << "no knock before the door is there";
    // The tenth tap drops the board back to 0. That also resets it for the code entry below, which
    // counts its taps from zero.
    for (int h = 1; h <= 10; ++h) {
        EXPECT_EQ(tapEvents(s, kBoardX39[0], 252), (Events{"sound se_switch"}));
        // The product is formed in double and then narrowed, so the exact comparison depends on
        // the stage computing the height the same way; adding up 0.1f could differ in the last
        // bit.
        EXPECT_EQ(s.node(20)->scaleY(), h < 10 ? static_cast<float>(h * 0.1) : 0.0f) << h;
    }
    const std::array<int, 4> code = velmora::GameScene39::kCode;
    // Enters 4, 5 and 8 in full and the last board one short, at 5 of 6, so that the state is
    // still 0 and the closing tap can be examined by itself.
    for (int b = 0; b < 4; ++b)
        for (int t = 0; t < code[b] - (b == 3 ? 1 : 0); ++t) s.tap(kBoardX39[b], 252);
    EXPECT_EQ(s.state(), 0);
    const Events last = tapEvents(s, kBoardX39[3], 252);
    EXPECT_EQ(last, (Events{"sound se_dosu", "state 1"})) << joined(last);
    EXPECT_TRUE(s.node(2)->isVisible());
    // The bar jumps to full on solving, whatever the tick was, and stays there while the tick
    // stands still.
    EXPECT_EQ(s.node(kBar)->scaleX(), 1);
    const int tick = stageAs<velmora::GameScene39>(s).blinkTick();
    s.session.frames(30);
    EXPECT_EQ(stageAs<velmora::GameScene39>(s).blinkTick(), tick) << "the lamps stop";
    EXPECT_EQ(s.node(kBar)->scaleX(), 1);
    EXPECT_TRUE(tapEvents(s, kBoardX39[0], 252).empty()) << "the boards are done";
    // The last board keeps the 6 it was solved with.
    EXPECT_EQ(s.node(23)->scaleY(), static_cast<float>(6 * 0.1));
    openAndLeave(s);
}

// --- Stage 40 --------------------------------------------------------------------

constexpr int kDoor40 = 5;

// One accelerometer z value and whether the door should grow while it is held.
struct Attitude {
    const char* why;
    double z;
    bool grows;
};

// The threshold is strict: z must be greater than 0.7, and the second and third rows stand on
// either side of it.
const Attitude kAttitudes[] = {
    {"face down", 1, true},
    {"just past 0.7", 0.7000001, true},
    {"exactly 0.7 is not turned over", 0.7, false},
    {"upright", 0, false},
    {"face up", -1, false},
};

TEST(Stage40Door, GrowsOnlyWhileTurnedOverPastZPointSeven) {
    for (const Attitude& c : kAttitudes) {
        SCOPED_TRACE(c.why);
        StageSession s(40);
        const Events events = tilt(s, 0, 0, c.z, 10);
        // Ten frames add 0.05, or 0.005 a frame. The sum is built up in float, so it is compared
        // with a tolerance, while a door that never moved must be exactly 0.5.
        if (c.grows) EXPECT_FLOAT_EQ(s.node(kDoor40)->scale(), 0.55f);
        else EXPECT_EQ(s.node(kDoor40)->scale(), 0.5f);
        EXPECT_EQ(events, c.grows ? Events{"loop se_zuu"} : Events{}) << joined(events);
    }
}

// Counts frames exactly: 50 of tilt, one spent by the tap, then 49 more make 100 with the door
// still unlocked; the next one locks it. An extra tap in between would shift the count.
TEST(Stage40Door, ReachesFullSizeOnFrame101AndLocks) {
    StageSession s(40);
    EXPECT_TRUE(tapEvents(s, 160, 300).empty()) << "no knock while the door is small";
    tilt(s, 0, 0, 1, 50);
    // At 50 frames the scale is about 0.75. Brightness runs from 55 at half size to 255 at full
    // size, so the middle is 155; the tolerance absorbs rounding to a whole colour value.
    EXPECT_NEAR(s.node(kDoor40)->color().r, 155, 1) << "halfway up, halfway bright";
    EXPECT_EQ(s.node(kDoor40)->color().g, s.node(kDoor40)->color().r);
    EXPECT_TRUE(tapEvents(s, 160, 300).empty());  // frame 51
    s.session.frames(49);
    EXPECT_EQ(s.state(), 0) << "100 frames";
    const Events locked = s.eventsOf([&] { s.session.frames(1); });
    EXPECT_EQ(locked, (Events{"stopsounds", "sound se_kacha", "state 1"})) << joined(locked);
    EXPECT_EQ(s.node(kDoor40)->scale(), 1);
    EXPECT_EQ(s.node(kDoor40)->color(), (engine::Color3{255, 255, 255}));
    // Face up would shrink a door that is not locked, so 30 frames of it would show.
    tilt(s, 0, 0, -1, 30);
    EXPECT_EQ(s.node(kDoor40)->scale(), 1) << "locked at full size whatever the device does";
    openAndLeave(s);
}

TEST(Stage40Door, ShrinksBackWithTheScrapeAndFallsSilentAtHalfSize) {
    StageSession s(40);
    tilt(s, 0, 0, 1, 20);
    const Events back = s.eventsOf([&] {
        // 0.7 is the largest value that does not count as turned over, so the door shrinks from
        // about 0.6.
        s.session.accel(0, 0, 0.7);
        // Runs until the door is exactly at half size; the cap of 40 frames keeps a door that
        // never gets there from hanging the test, and the assertion below then fails.
        for (int i = 0; i < 40 && s.node(kDoor40)->scale() != 0.5f; ++i) s.session.frames(1);
    });
    ASSERT_EQ(s.node(kDoor40)->scale(), 0.5f);
    EXPECT_TRUE(back.empty()) << "the scrape keeps looping while the door shrinks: " << joined(back);
    EXPECT_EQ(s.eventsOf([&] { s.session.frames(1); }), (Events{"stopsounds"}))
        << "the first frame that changes nothing stops it";
    EXPECT_EQ(s.node(kDoor40)->color(), (engine::Color3{55, 55, 55}));
    EXPECT_TRUE(s.eventsOf([&] { s.session.frames(10); }).empty());
}

// --- Stage 41 --------------------------------------------------------------------

constexpr int kDoor41 = 5, kFalseDoor41 = 6;

// The expected speed between the dead zone and full tilt, with the sign of x. For 0.5 it is 0.21 /
// 0.41 * 5, about 2.56; for 0.7 it is 0.41 / 0.41 * 5 = 5. The offset of 0.29 makes the speed
// start at about 0.12 just past 0.3 instead of at 0.
float proportional(double x) { return static_cast<float>((x + (x > 0 ? -0.29 : 0.29)) / 0.41 * 5); }

struct Tilt {
    double x;
    float speed;
};

// Edges by size of x: up to and including 0.3 gives 0, up to and including 0.7 is proportional,
// below 1 is full speed, and from 1 on the speed is 0 again. Negative tilts mirror this.
const Tilt kTilts[] = {
    {0, 0},
    {0.3, 0},
    {std::nextafter(0.3, 1.0), proportional(std::nextafter(0.3, 1.0))},
    {0.5, proportional(0.5)},
    {0.7, proportional(0.7)},
    {std::nextafter(0.7, 1.0), 5},
    {std::nextafter(1.0, 0.0), 5},
    {1.0, 0},
    {1.5, 0},
    {-0.3, 0},
    {std::nextafter(-0.3, -1.0), proportional(std::nextafter(-0.3, -1.0))},
    {-0.7, proportional(-0.7)},
    {std::nextafter(-0.7, -1.0), -5},
    {std::nextafter(-1.0, 0.0), -5},
    {-1.0, 0},
    {-2.0, 0},
};

TEST(Stage41Strip, SpeedTableAndItsEdges) {
    EXPECT_NEAR(proportional(std::nextafter(0.3, 1.0)), 0.12f, 0.01f);
    EXPECT_EQ(proportional(0.7), 5.0f) << "0.7 reaches full speed through the proportional row";
    EXPECT_EQ(proportional(-0.7), -5.0f);
    for (const Tilt& c : kTilts) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(velmora::GameScene41::speedForTilt(c.x), c.speed);
        // The strip starts at its right limit of 1080, so a zero or rightward speed would leave it
        // in place and the position would prove nothing.
        if (c.speed >= 0) continue;
        // Leftwards the strip starts moving at once, by exactly that speed.
        StageSession s(41);
        tilt(s, c.x, 0, 0);
        EXPECT_EQ(positionOf(s, kDoor41).x, 1080 + c.speed);
        // The two doors ride on one strip, the false one 640 to the left of the true one, so it
        // starts at 440.
        EXPECT_EQ(positionOf(s, kFalseDoor41).x, 1080 + c.speed - 640);
    }
}

TEST(Stage41Strip, TheRightLimitStopsTheScrapeWhileStillTilted) {
    StageSession s(41);
    EXPECT_TRUE(tilt(s, 0.96, 0, 0, 10).empty()) << "at its right limit the strip neither moves nor scrapes";
    EXPECT_EQ(positionOf(s, kDoor41).x, 1080);

    EXPECT_EQ(tilt(s, -0.96, 0, 0, 3), (Events{"loop se_zuu"}));
    // Three frames at full speed, 5 each, from 1080.
    ASSERT_EQ(positionOf(s, kDoor41).x, 1065);

    // Back to the right at a speed that does not divide the way: one step past 1080.
    const float v = velmora::GameScene41::speedForTilt(0.5);
    s.session.accel(0.5, 0, 0);
    const Events right = s.eventsOf([&] {
        // At about 2.56 a frame the 15 units back take six frames and end near 1080.37. The limit
        // is tested before a move, not after, so the overshoot stands.
        for (int i = 0; i < 20 && positionOf(s, kDoor41).x < 1080; ++i) s.session.frames(1);
    });
    EXPECT_TRUE(right.empty()) << joined(right);
    const float x = positionOf(s, kDoor41).x;
    EXPECT_GT(x, 1080);
    EXPECT_LT(x, 1080 + v);
    // The frame after the overshoot finds the strip past its limit, clears the speed and stops the
    // sound; the position is not pulled back to 1080.
    EXPECT_EQ(s.eventsOf([&] { s.session.frames(1); }), (Events{"stopsounds"}));
    EXPECT_EQ(stageAs<velmora::GameScene41>(s).tiltSpeed(), 0);
    EXPECT_TRUE(s.eventsOf([&] { s.session.frames(10); }).empty()) << "each new sample is stopped again";
    EXPECT_EQ(positionOf(s, kDoor41).x, x);
}

TEST(Stage41Strip, FalseDoorKnocksAndTheTrueDoorLocksExactlyHome) {
    StageSession s(41);
    // 56 frames of 5 move the strip 280 to the left.
    tilt(s, -0.96, 0, 0, 56);  // the true door at 800, the false one in the middle of the room
    ASSERT_EQ(positionOf(s, kFalseDoor41).x, 160);
    // Looks for the knock among the events instead of comparing the whole list, because the strip
    // is still tilted while the tap is played.
    EXPECT_TRUE(StageSession::has(tapEvents(s, 160, 300), "sound se_don")) << "the false door";
    EXPECT_EQ(s.state(), 0);
    s.session.accel(-0.5, 0, 0);  // slower, so the last step overshoots 160
    Events lastFrame;
    // Keeps the events of the latest frame alone, so after the loop it holds those of the frame
    // that locked the door. At about 2.56 a frame the way from 800 to 160 takes some 250 frames,
    // well inside the cap.
    for (int i = 0; i < 400 && s.state() == 0; ++i) lastFrame = s.eventsOf([&] { s.session.frames(1); });
    ASSERT_EQ(s.state(), 1);
    EXPECT_EQ(lastFrame, (Events{"stopsounds", "sound se_kacha", "state 1"})) << joined(lastFrame);
    // The door is set to 160 exactly although the last step would carry it past, and the false
    // door follows to 160 - 640.
    EXPECT_EQ(positionOf(s, kDoor41).x, 160);
    EXPECT_EQ(positionOf(s, kFalseDoor41).x, -480);
    tilt(s, 0.96, 0, 0, 10);
    EXPECT_EQ(positionOf(s, kDoor41).x, 160) << "home: samples no longer move it";
    openAndLeave(s);
}

TEST(Stage41Strip, TheTrueDoorsMovingZoneKnocksUntilHome) {
    StageSession s(41);
    tilt(s, -0.96, 0, 0, 156);  // the true door at 300, partly in view
    // Levels the device so the strip stands still; otherwise the zone would move under the two
    // taps, which are aimed one unit apart.
    tilt(s, 0, 0, -1);
    const float d = positionOf(s, kDoor41).x;
    ASSERT_EQ(d, 300);
    // The zone reaches less than 60 to the left of the door's centre: x 241 hits and x 240 misses.
    EXPECT_EQ(tapEvents(s, d - 59, 300), (Events{"sound se_don"}));
    EXPECT_TRUE(tapEvents(s, d - 60, 300).empty()) << "the zone's left edge is outside it";
    EXPECT_EQ(s.state(), 0);
}

// --- Stage 42 --------------------------------------------------------------------

constexpr Vec2 kHammer{270, 190}, kSlot0{135, 94};
// Tap points in chain order: y goes from 398 to 270 at x 65, across at 270, then back to 398 at x
// 255. Neighbours are the indices next to each other, so pieces 0 and 6 have one each.
constexpr Vec2 kPieceCentre[] = {{65, 398}, {65, 334}, {65, 270}, {160, 270}, {255, 270}, {255, 334}, {255, 398}};
using PieceStates = std::array<int, 7>;

// Taking the hammer puts it in the first slot but does not select it; a strike needs the second
// tap as well.
void takeHammer(StageSession& s, bool select) {
    s.tap(kHammer.x, kHammer.y);
    if (select) s.tap(kSlot0.x, kSlot0.y);
}

// Checks the picture as well as the stored state. The sheet has a row of 64 for each piece and a
// column of 60 for each state: piece 3 turned shows the frame at (60, 192).
void expectSheetShows(StageSession& s, const PieceStates& states) {
    for (int i = 0; i < 7; ++i) {
        const engine::Rect r = s.sprite(10 + i)->frameRect();
        EXPECT_EQ(r.origin, Vec2(60.0f * states[i], 64.0f * i)) << "piece " << i;
        EXPECT_EQ(r.size.width, 60);
        EXPECT_EQ(r.size.height, 64);
    }
}

struct Strike {
    int piece;
    PieceStates after;
};

// Each row starts from 0 1 0 0 0 1 0 and flips the struck piece and its neighbours. Striking 2
// flips pieces 1 to 3: 1, 0, 0 become 0, 1, 1. Neighbours flip either way, so a strike can undo a
// turned piece.
const Strike kStrikes[] = {
    {0, {1, 0, 0, 0, 0, 1, 0}},  // an end turns only two
    {6, {0, 1, 0, 0, 0, 0, 1}},
    {2, {0, 0, 1, 1, 0, 1, 0}},
    {3, {0, 1, 1, 1, 1, 1, 0}},
};

TEST(Stage42Pieces, AStrikeTurnsThePieceAndItsNeighbours) {
    for (const Strike& c : kStrikes) {
        SCOPED_TRACE(c.piece);
        StageSession s(42);
        takeHammer(s, true);
        const Events events = tapEvents(s, kPieceCentre[c.piece].x, kPieceCentre[c.piece].y);
        EXPECT_EQ(events, (Events{"sound se_ko"})) << joined(events);
        EXPECT_EQ(stageAs<velmora::GameScene42>(s).pieceStates(), c.after);
        expectSheetShows(s, c.after);
    }
}

// Removes one obstacle at a time: no hammer, hammer not selected, and finally a selected hammer on
// a turned piece. The states must still equal the start at the end.
TEST(Stage42Pieces, NothingIsStruckWithoutTheHammerInHandOrOnATurnedPiece) {
    StageSession s(42);
    const PieceStates start{0, 1, 0, 0, 0, 1, 0};
    expectSheetShows(s, start);
    EXPECT_TRUE(tapEvents(s, kPieceCentre[2].x, kPieceCentre[2].y).empty()) << "no hammer yet";
    EXPECT_TRUE(tapEvents(s, 160, 330).empty()) << "no door to knock on";
    EXPECT_EQ(tapEvents(s, kHammer.x, kHammer.y), (Events{"item add 5 0", "sound se_zu", "state 1"}));
    EXPECT_FALSE(s.node(6)->isVisible());
    EXPECT_TRUE(tapEvents(s, kHammer.x, kHammer.y).empty()) << "the hammer is taken once";
    EXPECT_TRUE(tapEvents(s, kPieceCentre[2].x, kPieceCentre[2].y).empty()) << "the hammer is not selected";
    s.tap(kSlot0.x, kSlot0.y);
    ASSERT_EQ(s.stage().selectedItem, 5);
    EXPECT_TRUE(tapEvents(s, kPieceCentre[1].x, kPieceCentre[1].y).empty()) << "piece 1 is already turned";
    EXPECT_EQ(stageAs<velmora::GameScene42>(s).pieceStates(), start);
    // A tap that strikes nothing still reaches the item bar.
    EXPECT_EQ(tapEvents(s, kSlot0.x, kSlot0.y), (Events{"sound se_switch", "item deselect"}));
}

TEST(Stage42Pieces, FiveStrikesFromTheStartShowTheDoor) {
    StageSession s(42);
    takeHammer(s, true);
    // Order matters, as a turned piece cannot be struck. From 0100010, striking 2 gives 0011010, 1
    // gives 1101010, 4 gives 1100100 and 3 gives 1111000. Piece 1 is turned at the start, so it
    // can be struck only after 2 has flipped it back.
    for (int piece : {2, 1, 4, 3}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(tapEvents(s, kPieceCentre[piece].x, kPieceCentre[piece].y), (Events{"sound se_ko"}));
    }
    // Pieces 4 to 6 are the ones left, and this strike flips all three. The solving strike plays
    // the door's sound in place of the usual knock.
    const Events last = tapEvents(s, kPieceCentre[5].x, kPieceCentre[5].y);
    EXPECT_EQ(last, (Events{"sound se_dosu", "state 2"})) << joined(last);
    expectSheetShows(s, {1, 1, 1, 1, 1, 1, 1});
    EXPECT_TRUE(s.node(5)->isVisible());
    EXPECT_EQ(s.stage().itemSlots[0], 5) << "the hammer stays in the bar";
    // The door is tapped at y 330 here, the same point that was silent before the puzzle was
    // solved.
    openAndLeave(s, {160, 330});
    EXPECT_EQ(s.state(), 4);
}

}  // namespace
