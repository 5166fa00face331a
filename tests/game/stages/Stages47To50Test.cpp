// Scenario tests of stages 47 to 50: the rules that carry each puzzle, played
// headless through the real input queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "stages/GameScene47.h"
#include "stages/GameScene48.h"
#include "stages/GameScene50.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using engine::Vec2;
using headless::Session;
using namespace stagetest;

// --- Stage 47 -------------------------------------------------------------------

constexpr int kObject0 = 10, kMarker0 = 20, kButton47 = 3;
// The column (x 40 + 60k) that holds object i.
constexpr float kObjectX[5] = {100, 40, 220, 280, 160};

float heightOf(StageSession& s, int tag) { return positionOf(s, tag).y; }

// All objects start falling on the same frame from the same height, so the frame of each landing
// compares their speeds directly. The marker puzzle of this stage rests on that order.
TEST(Stage47Objects, FallAtTheirOwnPaceSlowestLast) {
    StageSession s(47);
    // Five fingers lift the five objects to the top together, then let go at once.
    std::vector<Session::Finger> down, top;
    for (int i = 0; i < 5; ++i) {
        // Finger ids start at 1, so object i is held by finger i + 1. Lifting all five in one
        // batch also shows that the holds are kept apart.
        down.push_back({i + 1, kObjectX[i], 180});
        top.push_back({i + 1, kObjectX[i], 450});  // above the ceiling: held at 400
    }
    s.session.down(down);
    s.session.move(top);
    s.session.frames(1);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(heightOf(s, kObject0 + i), 400) << "object " << i;
    s.session.frames(30);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(heightOf(s, kObject0 + i), 400) << "a held object does not fall";

    // Fingers go up without a frame being run, so frame 1 of the loop below is the first frame of
    // the fall.
    s.session.up(top);
    std::array<int, 5> landedAt{};
    int dosu = 0;
    // Counting starts at 1 because 0 in landedAt means not landed yet. The loop runs on after the
    // landings, which lets a thud repeated by a resting object show up in the count.
    for (int frame = 1; frame <= 120; ++frame) {
        dosu += countOf(s.eventsOf([&] { s.session.frames(1); }), "sound se_dosu");
        for (int i = 0; i < 5; ++i)
            if (landedAt[i] == 0 && heightOf(s, kObject0 + i) == 180) landedAt[i] = frame;
    }
    EXPECT_EQ(dosu, 5) << "one thud per object, none once it rests";
    // Faster: 0.9 for object 4 down to 0.1 for object 0.
    for (int i = 0; i < 4; ++i) EXPECT_LT(landedAt[i + 1], landedAt[i]) << "object " << i + 1 << " lands first";
    // With 0.1 added to the speed on each frame, the 220 points from 400 down to 180 take about 66
    // frames, as 0.1 * 66 * 67 / 2 is 221.1.
    EXPECT_GT(landedAt[0], 60) << "the balloon takes more than a second to come down";
}

// A hold ties one finger to one object. The test checks that lifting one finger leaves the other's
// object alone, that a held object cannot be taken by a second finger, and that a cancel ends the
// holds of fingers it does not name.
TEST(Stage47Objects, EachFingerDropsOnlyItsOwnObject) {
    StageSession s(47);
    s.session.down({{1, 100, 180}, {2, 280, 180}});  // object 0 and object 3
    s.session.move({{1, 100, 300}, {2, 280, 350}});
    s.session.frames(1);
    fingerUp(s, 2, 280, 350);
    EXPECT_EQ(heightOf(s, kObject0 + 0), 300) << "still held";
    EXPECT_FLOAT_EQ(heightOf(s, kObject0 + 3), 350 - 0.7f) << "falls from speed 0";
    EXPECT_EQ(stageAs<velmora::GameScene47>(s).objectTouchIds()[3], velmora::GameScene47::kNotHeld);

    // Finger 2 again, now on the held balloon: not taken over, so finger 1 still moves it.
    s.session.down({{2, 100, 300}});
    // Both fingers move within the same frame to different heights, so the resulting 320 tells
    // which of them holds the object; finger 2 would have put it at 250.
    s.session.move({{2, 100, 250}, {1, 100, 320}});
    s.session.frames(1);
    EXPECT_EQ(heightOf(s, kObject0 + 0), 320);

    // A cancel lets go of everything.
    s.session.cancel({2});
    s.session.frames(1);
    // The cancel named finger 2, but the balloon held by finger 1 falls as well.
    EXPECT_LT(heightOf(s, kObject0 + 0), 320);

    // Let go on the floor: no fall and no thud.
    hold(s, 3, {40, 180}, {40, 100});
    // Finger 3 had dragged object 1 to y 100, below the floor at 180 where it is stopped. Several
    // frames are run so that a late fall or thud would be caught.
    const Events resting = s.eventsOf([&] {
        s.session.up({{3, 40, 100}});
        s.session.frames(5);
    });
    EXPECT_EQ(heightOf(s, kObject0 + 1), 180);
    EXPECT_EQ(countOf(resting, "sound se_dosu"), 0) << joined(resting);
}

// Taps each column's marker up from 260 the given number of times (0 to 4).
void raiseMarkers(StageSession& s, const std::array<int, 5>& steps) {
    // The marker's height is read again before each tap, because the tap moves it 30 points up and
    // the next one has to land on its new place. Four taps reach 380; a fifth would send it back
    // to 260.
    for (int k = 0; k < 5; ++k)
        for (int n = 0; n < steps[k]; ++n) s.tap(40 + 60.0f * k, heightOf(s, kMarker0 + k));
}

// Column 2 is tapped at x 40 + 60 * 2 = 160. From 260 the marker climbs by 30 to 380, and the
// fifth tap brings it back to 260 instead of 410.
TEST(Stage47Markers, ClimbInStepsAndComeBackToTheBottom) {
    StageSession s(47);
    std::vector<float> heights;
    for (int n = 0; n < 6; ++n) {
        const Events e = tapEvents(s, 160, heightOf(s, kMarker0 + 2));
        EXPECT_EQ(e, (Events{"sound se_switch"}));
        heights.push_back(heightOf(s, kMarker0 + 2));
    }
    EXPECT_EQ(heights, (std::vector<float>{290, 320, 350, 380, 260, 290}));
}

// Markers belong to columns, not to object numbers: columns 0 to 4 hold objects 1, 0, 4, 2 and 3.
// Ranking them by fall time, slowest highest, gives 350, 380, 260, 320 and 290, which is 3, 4, 0,
// 2 and 1 steps up from 260.
TEST(Stage47Markers, OnlyTheOrderOfTheFallOpensTheButton) {
    const struct {
        const char* why;
        std::array<int, 5> steps;  // taps on the markers of columns 0 to 4
        bool unlocks;
    } cases[] = {
        {"the slowest faller's marker highest: 350, 380, 260, 320, 290", {3, 4, 0, 2, 1}, true},
        {"all at the bottom", {0, 0, 0, 0, 0}, false},
        {"the fastest two swapped", {3, 4, 1, 2, 0}, false},
        {"the whole order upside down", {1, 0, 4, 2, 3}, false},
        {"two markers level are not in order", {2, 4, 0, 2, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(47);
        raiseMarkers(s, c.steps);
        const Events pressed = tapEvents(s, 160, 425);
        if (!c.unlocks) {
            // A wrong order costs nothing: the button only clicks and stays, ready for another
            // try.
            EXPECT_EQ(pressed, (Events{"sound se_switch"}));
            EXPECT_EQ(s.state(), 0);
            EXPECT_TRUE(s.node(kButton47)->isVisible());
            continue;
        }
        EXPECT_EQ(pressed, (Events{"sound se_kacha", "state 1"}));
        EXPECT_FALSE(s.node(kButton47)->isVisible());
        EXPECT_TRUE(s.node(2)->isVisible()) << "the pressed button";
        EXPECT_TRUE(s.node(5)->isVisible()) << "the door";
        for (int k = 0; k < 5; ++k) EXPECT_FALSE(s.node(kMarker0 + k)->isVisible());

        // Solved: the objects can no longer be picked up.
        hold(s, 1, {100, 180}, {100, 300});
        s.session.up({{1, 100, 300}});
        EXPECT_EQ(heightOf(s, kObject0), 180);
        openAndLeave(s);
    }
}

// Solving while an object is held must not leave it hanging. It stops following the finger at
// once, but lifting that finger still lets it drop and land with its one thud.
TEST(Stage47Objects, ReleasedObjectStillFallsOnceSolved) {
    StageSession s(47);
    hold(s, 1, {100, 180}, {100, 390});
    raiseMarkers(s, {3, 4, 0, 2, 1});
    s.tap(160, 425);
    ASSERT_EQ(s.state(), 1);
    fingerMove(s, 1, 100, 250);  // no longer follows the finger
    EXPECT_EQ(heightOf(s, kObject0), 390);
    s.session.up({{1, 100, 250}});
    // Two seconds are enough for the slowest object, which needs about 65 frames for the 210
    // points from 390 to 180.
    const Events fall = s.eventsOf([&] { s.session.wait(2); });
    EXPECT_EQ(heightOf(s, kObject0), 180);
    EXPECT_EQ(countOf(fall, "sound se_dosu"), 1);
}

// --- Stage 48 -------------------------------------------------------------------

constexpr int kBar48 = 5, kRightArrow = 10, kLeftArrow = 11;

// The frame numbers at which `event` was logged.
std::vector<int> framesOf(const Session& session, const std::string& event) {
    std::vector<int> out;
    for (const std::string& line : session.log()) {
        // A log line is the frame number, a space and the event. Everything after the first space
        // has to match, so events that contain spaces themselves work, and stoi stops at that
        // space and returns the number.
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.substr(space + 1) == event) out.push_back(std::stoi(line));
    }
    return out;
}

// The switches are timed from the logged frame on which the scene appears, not from frame 0, so
// the test does not depend on how long it takes to get into the stage.
TEST(Stage48Arrows, SwitchEverySixtyFramesFromTheMomentTheRoomShows) {
    StageSession s(48);
    s.session.wait(3);
    const std::vector<int> shown = framesOf(s.session, "scene GameScene48");
    // Exactly one entry is required, since shown[0] is the base of the expected frames and an
    // empty list could not be indexed.
    ASSERT_EQ(shown.size(), 1u);
    std::vector<int> switches;
    for (int f : framesOf(s.session, "sound se_switch"))
        if (f > 0) switches.push_back(f);  // frame 0 is the stage dispatch's button sound
    EXPECT_EQ(switches, (std::vector<int>{shown[0] + 60, shown[0] + 120, shown[0] + 180}));
    EXPECT_EQ(stageAs<velmora::GameScene48>(s).tiltProgress, 0) << "an empty bar stays empty";

    auto& stage = stageAs<velmora::GameScene48>(s);
    // The lit side is read from the stage instead of being assumed; the check is that the lit
    // arrow is opaque and the other one dimmed.
    const bool rightLit = stage.rightArrowLit();
    EXPECT_EQ(s.node(kRightArrow)->opacity(), rightLit ? 255 : 100);
    EXPECT_EQ(s.node(kLeftArrow)->opacity(), rightLit ? 100 : 255);
}

// Tilt counts only toward the lit arrow, right for positive x and left for negative, and both
// limits are excluded. Every value is tried with each arrow lit, so a tilt to the wrong side is
// covered too.
TEST(Stage48Tilt, CountsOnlyStrictlyBetweenAQuarterAndOneG) {
    const struct {
        double x;
        bool rightCounts, leftCounts;
    } cases[] = {
        {0.25, false, false}, {0.2501, true, false}, {0.999, true, false}, {1.0, false, false},
        {-0.25, false, false}, {-0.2501, false, true}, {-0.999, false, true}, {-1.0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("x = " + std::to_string(c.x));
        for (bool right : {true, false}) {
            StageSession s(48);
            auto& stage = stageAs<velmora::GameScene48>(s);
            while (stage.rightArrowLit() != right) s.session.frames(1);
            s.session.frames(1);  // a fresh window of 60 frames begins
            // Starting from the middle leaves room both ways. Each of the ten frames adds or takes
            // one point, giving 60 or 40, and the bar's width is that value over 100.
            stage.tiltProgress = 50;
            tilt(s, c.x, 0, -0.5, 10);
            const bool counts = right ? c.rightCounts : c.leftCounts;
            EXPECT_EQ(stage.tiltProgress, counts ? 60 : 40) << (right ? "right lit" : "left lit");
            EXPECT_FLOAT_EQ(s.node(kBar48)->scaleX(), counts ? 0.6f : 0.4f);
        }
    }
}

// A steady tilt gains for 60 frames and loses for the next 60, so it can never collect the 100
// points needed. Only a tilt that changes sides with the arrow gets there.
TEST(Stage48Bar, FillsOnlyByFollowingTheSwitchAndThenStops) {
    StageSession s(48);
    auto& stage = stageAs<velmora::GameScene48>(s);
    // Holding one side forever: up for one window, down for the next, never full.
    s.session.accel(0.5, 0, -0.87);
    s.session.wait(6);
    EXPECT_EQ(s.state(), 0);
    EXPECT_LT(stage.tiltProgress, 100);

    // Following the lit arrow fills it.
    int frames = 0;
    // The lit arrow is read again before every tilt, so a switch is followed at once. The limit of
    // 600 frames ends the loop if the bar never fills, and the check below then fails instead of
    // the test hanging.
    while (s.state() == 0 && frames < 600) {
        tilt(s, stage.rightArrowLit() ? 0.5 : -0.5, 0, -0.87);
        ++frames;
    }
    ASSERT_EQ(s.state(), 1);
    EXPECT_TRUE(s.session.logged("sound se_kacha"));
    EXPECT_EQ(s.node(kBar48)->scaleX(), 1);
    // The step is gone: no more switching, and the device is ignored.
    const Events after = s.eventsOf([&] {
        // A device lying flat would drain an unfinished bar, so a bar still full after three
        // seconds shows that the tilt is no longer read.
        s.session.accel(0, 0, -1);
        s.session.wait(3);
    });
    EXPECT_EQ(countOf(after, "sound se_switch"), 0) << joined(after);
    EXPECT_EQ(s.node(kBar48)->scaleX(), 1);
    openAndLeave(s);
}

TEST(Stage48Door, KnocksUntilTheBarIsFull) {
    StageSession s(48);
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"}));
}

// --- Stage 49 -------------------------------------------------------------------

constexpr int kDoor49 = 2, kViewer = 5, kButton49 = 10, kLeftSwitch = 11, kMiddleSwitch = 12;

// Moves the viewer's centre from where it is to `centre`, held 30 points right of it.
void moveViewerTo(StageSession& s, Vec2 centre) {
    const Vec2 at = positionOf(s, kViewer);
    // Thirty points from the centre is on the rim, where the viewer can be gripped. Keeping the
    // same offset at the end of the drag puts the centre exactly on the target.
    dragThrough(s, 1, at + Vec2{30, 0}, {centre + Vec2{30, 0}});
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_EQ(positionOf(s, kViewer), centre);
}

// Measured from the centre, the rim that grips runs from 18 to 55 points, both included. Closer
// in, the touch passes through to the button below, and farther out it does nothing.
TEST(Stage49Viewer, IsHeldByItsRimAndTappedThroughItsMiddle) {
    const struct {
        float x;  // on the line y 300, the viewer's centre at x 260
        bool grabs;
        bool pressesButton;
    } cases[] = {
        {277.9f, false, true}, {278, true, false}, {315, true, false}, {315.1f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("touch at x " + std::to_string(c.x));
        StageSession s(49);
        fingerDown(s, 1, c.x, 300);
        // Recording starts after the finger is down, so a button press is seen through its
        // picture, while the list shows that the drag itself makes no sound.
        const Events moved = s.eventsOf([&] {
            fingerMove(s, 1, c.x - 50, 320);
        });
        EXPECT_EQ(positionOf(s, kViewer), c.grabs ? Vec2(210, 320) : Vec2(260, 300));
        EXPECT_EQ(pictureOf(s, kButton49), c.pressesButton ? "d49_1.png" : "d2_2.png");
        EXPECT_TRUE(moved.empty()) << joined(moved);
    }
}

TEST(Stage49Viewer, StaysInItsBoxWithTheSameGrip) {
    StageSession s(49);
    // Held 10 right and 20 above the centre, pushed far past the top-left corner, then back.
    dragThrough(s, 1, {270, 320}, {{-100, 600}, {100, 350}});
    EXPECT_EQ(positionOf(s, kViewer), Vec2(90, 330));
    // The finger picks the viewer up at the same offset from its centre as before and pushes it
    // past the opposite corner, where the centre stops at 265, 285.
    dragThrough(s, 1, {100, 350}, {{500, 0}});
    EXPECT_EQ(positionOf(s, kViewer), Vec2(265, 285));

    // A second finger while the viewer is held neither moves it nor presses anything.
    s.session.down({{1, 285, 285}});
    s.session.down({{2, 265, 285}});
    s.session.move({{2, 100, 300}});
    s.session.frames(1);
    EXPECT_EQ(positionOf(s, kViewer), Vec2(265, 285));
    EXPECT_EQ(pictureOf(s, kButton49), "d2_2.png") << "the button is not pressed";
}

// A piece shows when its own position is less than 36 from the viewer's centre. The middle switch
// at x 160 is hidden from 196 and shown from 195.5, and its lamp at y 360 is hidden from 324 and
// shown from 330.
TEST(Stage49Viewer, ShowsOnlyWhatLiesStrictlyWithinItsWindow) {
    const struct {
        Vec2 centre;
        std::vector<int> shown;  // of the pieces, tags 10 to 15
    } cases[] = {
        {{260, 300}, {kButton49}},
        {{196, 300}, {}},                   // the middle switch exactly 36 away
        {{195.5f, 300}, {kMiddleSwitch}},   // half a point closer
        {{160, 324}, {kMiddleSwitch}},      // its lamp exactly 36 above
        {{160, 330}, {kMiddleSwitch, 14}},  // both
        {{60, 330}, {kLeftSwitch, 13}},
        {{260, 330}, {kButton49, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("centre " + std::to_string(c.centre.x) + ", " + std::to_string(c.centre.y));
        StageSession s(49);
        moveViewerTo(s, c.centre);
        // All six pieces are checked in each case, so one that shows without being listed fails as
        // well.
        for (int tag = 10; tag <= 15; ++tag) {
            const bool want = std::find(c.shown.begin(), c.shown.end(), tag) != c.shown.end();
            EXPECT_EQ(s.node(tag)->isVisible(), want) << "piece " << tag;
            // Drawn only through the window, wherever it is.
            EXPECT_EQ(s.node(tag)->clipCircle().centre, c.centre);
            EXPECT_EQ(s.node(tag)->clipCircle().radius, 36);
        }
    }
}

// A switch or the button can be pressed only while the viewer shows it, so the viewer is moved
// over each in turn and the tap goes through its middle. The press that completes the combination
// is the one that solves the stage, here the button coming back up.
TEST(Stage49Switches, BothOnWithTheButtonUpShowTheDoor) {
    StageSession s(49);
    EXPECT_EQ(tapEvents(s, 160, 300), Events{}) << "a hidden switch does not count, and there is no knock";
    EXPECT_EQ(tapEvents(s, 260, 300), (Events{"sound se_switch"})) << "the button goes down";
    moveViewerTo(s, {160, 300});
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_switch"}));
    EXPECT_EQ(pictureOf(s, kMiddleSwitch), "d7_1.png");
    moveViewerTo(s, {60, 300});
    EXPECT_EQ(tapEvents(s, 60, 300), (Events{"sound se_switch"})) << "both on, but the button is down";
    EXPECT_EQ(s.state(), 0);
    // Turning the left switch off and on again shows that the presses toggle, and that having both
    // on is still not enough while the button is down.
    EXPECT_EQ(tapEvents(s, 60, 300), (Events{"sound se_switch"})) << "the left switch off again";
    EXPECT_EQ(tapEvents(s, 60, 300), (Events{"sound se_switch"}));
    EXPECT_FALSE(s.node(kDoor49)->isVisible());

    moveViewerTo(s, {260, 300});
    EXPECT_EQ(tapEvents(s, 260, 300), (Events{"sound se_kacha", "state 1"})) << "the button up solves it";
    EXPECT_TRUE(s.node(kDoor49)->isVisible());
    EXPECT_FALSE(s.node(kViewer)->isVisible());
    EXPECT_FALSE(s.node(kLeftSwitch)->isVisible());
    EXPECT_TRUE(s.node(kButton49)->isVisible()) << "the other pieces keep how they were";
    EXPECT_FALSE(s.node(kButton49)->clipCircle().active()) << "with the viewer gone it is seen whole";
    EXPECT_EQ(pictureOf(s, kButton49), "d2_2.png");

    // Solved: the viewer can no longer be moved.
    dragThrough(s, 1, {290, 300}, {{200, 300}});
    EXPECT_EQ(positionOf(s, kViewer), Vec2(260, 300));
    openAndLeave(s);
}

// --- Stage 50 -------------------------------------------------------------------

constexpr Vec2 kPanelAt[4] = {{58, 420}, {126, 420}, {194, 420}, {263, 420}};

// Ten taps are one full round, so the last panel passes through every digit, with 0 after 9, and
// ends on the 4 it started with. The other three must not have moved.
TEST(Stage50Panels, StartAtOneTwoThreeFourAndWrapAfterNine) {
    StageSession s(50);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(digitOf(s, i), std::to_string(i + 1));
    std::string seen;
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(tapEvents(s, kPanelAt[3].x, kPanelAt[3].y), (Events{"sound se_switch"}));
        seen += digitOf(s, 3);
    }
    EXPECT_EQ(seen, "5678901234");
    EXPECT_EQ(stageAs<velmora::GameScene50>(s).panelDigits().digits, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(tapEvents(s, 160, 300), Events{}) << "no door yet, so no knock";
}

TEST(Stage50Panels, TheCodeShowsTheDoorAndFreezesThePanels) {
    StageSession s(50);
    const int taps[4] = {9, 9, 7, 5};  // 1 -> 0, 2 -> 1, 3 -> 0, 4 -> 9
    // The last panel gets one tap fewer here and stops at 8, which leaves 0 1 0 8. The tap that
    // completes 0 1 0 9 is then sent on its own, so its events can be checked in order.
    for (int i = 0; i < 4; ++i)
        for (int n = 0; n < taps[i] - (i == 3 ? 1 : 0); ++n) s.tap(kPanelAt[i].x, kPanelAt[i].y);
    EXPECT_EQ(s.state(), 0);
    EXPECT_FALSE(s.node(5)->isVisible());

    const Events last = tapEvents(s, kPanelAt[3].x, kPanelAt[3].y);
    EXPECT_EQ(last, (Events{"sound se_switch", "sound se_kacha", "state 1"}));
    EXPECT_TRUE(s.node(5)->isVisible());
    EXPECT_GT(s.node(11)->scale(), 1.1f) << "the panels pop from 1.2 back to 1 over 0.2 s";
    // The wait is longer than the 0.2 s of the pop, so the scale has settled when it is read.
    s.session.wait(0.3);
    EXPECT_FLOAT_EQ(s.node(11)->scale(), 1);

    EXPECT_EQ(tapEvents(s, kPanelAt[0].x, kPanelAt[0].y), Events{}) << "panel taps are silent now";
    EXPECT_EQ(digitOf(s, 0), "0");
    openAndLeave(s);
}

}  // namespace
