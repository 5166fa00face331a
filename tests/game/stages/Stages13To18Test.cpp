// Scenario tests of stages 13 to 18: the rules that carry each puzzle, played
// headless through the real input queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "stages/GameScene14.h"
#include "stages/GameScene15.h"
#include "stages/GameScene16.h"
#include "stages/GameScene18.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using engine::Vec2;
using headless::Session;
using namespace stagetest;

// Both the stage 13 and the stage 16 tests look their panels up by these two tags, while other
// stages below use 5 and 6 for quite different nodes.
constexpr int kLeftPanel = 5, kRightPanel = 6;  // the tags the rooms give the panels

float xOf(StageSession& s, int tag) { return positionOf(s, tag).x; }
float yOf(StageSession& s, int tag) { return positionOf(s, tag).y; }

// --- Stage 13 -------------------------------------------------------------------

struct PanelGrab {
    const char* why;
    float leftAt;  // where the left panel was dragged first (60: not moved)
    Vec2 down;
    int grabs;  // the panel that follows the finger, or 0
};

// A zone is 60 wide and hangs on its panel's x, with the lower bound outside and the upper one
// inside. The left zone runs from x - 60 to x, so at 60 it takes 0.5 and 60 but not 0, and at 120
// it takes 61 and 120 but not 30. The right zone runs from x to x + 60, so at 260 it takes 261 and
// 320 but not 260.
const PanelGrab kPanelGrabs[] = {
    {"the left panel's face", 60, {30, 300}, kLeftPanel},
    {"its left edge is not in the zone", 60, {0, 300}, 0},
    {"just inside its left edge", 60, {0.5f, 300}, kLeftPanel},
    {"its right edge is", 60, {60, 300}, kLeftPanel},
    {"the right panel's left edge is not", 60, {260, 300}, 0},
    {"just inside it", 60, {261, 300}, kRightPanel},
    {"the right panel's right edge", 60, {320, 300}, kRightPanel},
    {"y 220 is below the zones", 60, {30, 220}, 0},
    {"y 400 is in them", 60, {30, 400}, kLeftPanel},
    {"above them", 60, {30, 401}, 0},
    {"the zone follows a moved panel", 120, {61, 300}, kLeftPanel},
    {"and leaves its old place", 120, {30, 300}, 0},
    {"the moved panel's right edge", 120, {120, 300}, kLeftPanel},
};

// Each row plays in a fresh room: place the left panel, press at the row's point, then make one
// move to x 140 and see which panel came along.
TEST(Stage13Panels, GrabZonesFollowThePanels) {
    for (const PanelGrab& c : kPanelGrabs) {
        SCOPED_TRACE(c.why);
        StageSession s(13);
        // The left panel starts at 60, so rows with 60 need no drag. The press at x 30 is inside
        // its starting zone.
        if (c.leftAt != 60) dragThrough(s, 0, {30, 300}, {{c.leftAt, 300}});
        // The rows with a moved panel mean nothing unless the first drag put it there, hence an
        // assert and not an expect.
        ASSERT_EQ(xOf(s, kLeftPanel), c.leftAt);
        const Events events = s.eventsOf([&] {
            fingerDown(s, 0, c.down.x, c.down.y);
        });
        // The knock comes from the grab itself, before the finger has moved, so a press outside
        // both zones must leave no event at all.
        EXPECT_EQ(events, c.grabs ? (Events{"sound se_don"}) : (Events{}));
        fingerMove(s, 0, 140, c.down.y);
        // A grabbed panel takes the finger's own x and keeps no offset from the point of the
        // press: pressed at 0.5, 30 or 60, it ends at 140 all the same.
        EXPECT_EQ(xOf(s, kLeftPanel), c.grabs == kLeftPanel ? 140 : c.leftAt);
        EXPECT_EQ(xOf(s, kRightPanel), c.grabs == kRightPanel ? 160 : 260) << "the right panel stops at 160";
        // The moves carry the panels sideways only, so both must still stand at y 233.
        EXPECT_EQ(yOf(s, kLeftPanel), 233);
        EXPECT_EQ(yOf(s, kRightPanel), 233);
    }
}

// Half a point short is not enough: with the left panel at 160 and the right one at 160.5 the
// state stays 0, and only the last half point solves the room.
TEST(Stage13Panels, MeetOnlyBothAtExactly160) {
    StageSession s(13);
    // At the start the zones reach from 0 to 60 and from 260 to 320, so a tap at x 160 touches
    // neither panel.
    EXPECT_TRUE(tapEvents(s, 160, 300).empty()) << "no knock while the panels are apart";
    dragThrough(s, 0, {30, 300}, {{300, 300}});  // past the middle: it stops there
    EXPECT_EQ(xOf(s, kLeftPanel), 160);
    dragThrough(s, 0, {290, 300}, {{160.5f, 300}});
    EXPECT_EQ(xOf(s, kRightPanel), 160.5f);
    EXPECT_EQ(s.state(), 0);

    // The stroke starts at y 450, above the zones, and ends at x 160. Passing over the right
    // panel's x must not pick it up on the way.
    EXPECT_TRUE(s.eventsOf([&] { dragThrough(s, 0, {300, 450}, {{160, 450}}); }).empty()) << "a move with nothing grabbed";
    EXPECT_EQ(s.state(), 0);

    // At 160.5 the right panel's zone begins just beyond 160.5, so a press at 200 takes it.
    // Dragged towards 100 it stops at 160, which is the meeting point, and the order is knock of
    // the grab, click, then the state.
    const Events meet = s.eventsOf([&] { dragThrough(s, 0, {200, 300}, {{100, 300}}); });
    EXPECT_EQ(meet, (Events{"sound se_don", "sound se_kacha", "state 1"}));
    EXPECT_EQ(xOf(s, kRightPanel), 160);

    // Met, they no longer move (from outside the door zone, which now opens the door).
    dragThrough(s, 0, {230, 300}, {{300, 300}});
    dragThrough(s, 0, {50, 300}, {{0, 300}});
    EXPECT_EQ(xOf(s, kLeftPanel), 160);
    EXPECT_EQ(xOf(s, kRightPanel), 160);
    openAndLeave(s);
    EXPECT_EQ(s.state(), 2);
}

// --- Stage 14 -------------------------------------------------------------------

constexpr int kSunkDoor = 5;
// The x and y given to tilt. A y of 0.95 lies well inside the band between 0.86 and 1.05 in which
// the door rises.
constexpr Vec2 kUpsideDown{0, 0.95f};

// The way from 50 to 233 is 183 points, which two points a frame do not divide evenly. After 91
// frames the door stands at 50 + 182 = 232, and the 92nd step is cut to one point so that it ends
// on 233 and not on 234.
TEST(Stage14Door, RisesTwoPointsAFrameFor92Frames) {
    StageSession s(14);
    EXPECT_TRUE(tapEvents(s, 160, 300).empty()) << "the sunk door does not knock";
    std::vector<float> ys;
    Events events;
    for (int i = 0; i < 92; ++i) {
        // One frame for each call, so that the height can be read after every step. The events are
        // gathered over the whole rise, which shows that the grinding starts once and is not
        // started again each frame.
        for (const std::string& e : tilt(s, kUpsideDown.x, kUpsideDown.y, -0.3, 1)) events.push_back(e);
        ys.push_back(yOf(s, kSunkDoor));
        // The door must not count as raised at 232, so the state is checked on each frame but the
        // last, where it changes.
        if (i < 91) {
            EXPECT_EQ(s.state(), 0) << "frame " << i + 1;
        }
    }
    std::vector<float> expected;
    for (int k = 1; k <= 91; ++k) expected.push_back(50.0f + 2 * k);
    expected.push_back(233);
    EXPECT_EQ(ys, expected);
    // The grinding is stopped before the click is played. In the other order the stop could cut
    // the click off too.
    EXPECT_EQ(events, (Events{"loop se_zuu", "stopsounds", "sound se_kacha", "state 1"}));

    // In place for good: laid flat, it stays.
    EXPECT_TRUE(tilt(s, 0, 0, -0.3, 30).empty());
    EXPECT_EQ(yOf(s, kSunkDoor), 233);
    openAndLeave(s);
}

// Three frames in the band lift the door by 3 * 2 points, from 50 to 56. Both bounds themselves
// are outside, and -0.95 shows that the sign of y counts.
TEST(Stage14Door, RaisingNeedsYStrictlyBetween086And105) {
    const struct {
        double y;
        bool raises;
    } attitudes[] = {{0.86, false}, {0.8601, true}, {1.0499, true}, {1.05, false}, {-0.95, false}, {0, false}};
    for (const auto& a : attitudes) {
        SCOPED_TRACE(testing::Message() << "y " << a.y);
        StageSession s(14);
        tilt(s, 0, a.y, -0.3, 3);
        EXPECT_EQ(yOf(s, kSunkDoor), a.raises ? 56 : 50);
    }
}

TEST(Stage14Door, TheThirdSampleOutsideEndsTheRaising) {
    StageSession s(14);
    auto& stage = stageAs<velmora::GameScene14>(s);
    // One sample a frame: in, then out and in by turns. The outside samples
    // count since the raising began, not in a row.
    const Vec2 in = kUpsideDown, out{0, 0.5f};
    // Traced: the first sample starts the raising and gives 52. The outside samples of frames 2
    // and 4 are the first and second, and the door still climbs, to 54 and 58. The one in frame 6
    // is the third, so the raising ends and the door sinks from 60 to 58 in that same frame. Frame
    // 7 raises it to 60 again.
    const std::vector<Vec2> samples = {in, out, in, out, in, out, in};
    std::vector<float> ys;
    std::vector<bool> raising;
    for (Vec2 a : samples) {
        tilt(s, a.x, a.y, -0.3, 1);
        ys.push_back(yOf(s, kSunkDoor));
        raising.push_back(stage.isRaising());
    }
    EXPECT_EQ(ys, (std::vector<float>{52, 54, 56, 58, 60, 58, 60}));
    EXPECT_EQ(raising, (std::vector<bool>{true, true, true, true, true, false, true}));
    EXPECT_EQ(stage.sampleCount(), 0) << "raising again starts the count afresh";
}

// Leaving the band does not stop the door at once: two samples are still forgiven, so it climbs
// from 70 to 74 before it turns. From there it sinks two points a frame and reaches 50 on the 14th
// frame.
TEST(Stage14Door, SinksBackInWholePointsAndFallsSilentAtTheBottom) {
    StageSession s(14);
    tilt(s, kUpsideDown.x, kUpsideDown.y, -0.3, 10);
    ASSERT_EQ(yOf(s, kSunkDoor), 70);
    // Laid flat, the third sample ends the raising, then it sinks.
    std::vector<float> ys;
    Events events;
    // Sixteen frames are two more than the way down takes. They show that the door rests at 50 and
    // that the sound is not stopped a second time.
    for (int i = 0; i < 16; ++i) {
        const Events frame = tilt(s, 0, 0, -0.3, 1);
        events.insert(events.end(), frame.begin(), frame.end());
        ys.push_back(yOf(s, kSunkDoor));
        // Checks each height for fractions as it comes, apart from the exact list below.
        EXPECT_EQ(ys.back(), std::trunc(ys.back()));
        if (ys.back() > 50) {
            EXPECT_TRUE(frame.empty()) << "the grinding goes on while it sinks: " << joined(frame);
        }
    }
    EXPECT_EQ(ys, (std::vector<float>{72, 74, 72, 70, 68, 66, 64, 62, 60, 58, 56, 54, 52, 50, 50, 50}));
    EXPECT_EQ(events, (Events{"stopsounds"}));
    // Raised again, the grinding starts again.
    EXPECT_EQ(tilt(s, kUpsideDown.x, kUpsideDown.y, -0.3, 1), (Events{"loop se_zuu"}));
}

// The phone is already held in the raising band when the room is entered. No step and no sound may
// come before the room shows, so the height is still 50, and the very next frame brings the first
// two points.
TEST(Stage14Door, StaysSunkWhileTheRoomIsHidden) {
    Session session;
    auto* stage = enterTilted(session, 14, 0, 0.95, -0.3);
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(session.logged("loop se_zuu"));
    EXPECT_EQ(stage->getChildByTag(kSunkDoor)->position().y, 50);
    session.frames(1);
    EXPECT_EQ(stage->getChildByTag(kSunkDoor)->position().y, 52) << "the attitude held through the fade counts";
}

// --- Stage 15 -------------------------------------------------------------------

constexpr int kShutter = 5, kShutterLeft = 6;

TEST(Stage15Shutter, OnlyTheStripBeneathTheRestingShutterKnocks) {
    const PointCase taps[] = {
        {"the strip", {160, 225}, true},
        {"just under the shutter's edge", {160, 232.5f}, true},
        {"the shutter's edge is its handle", {160, 233}, false},
        {"left of the handle, on the shutter", {110, 233}, false},
        {"the strip left of the handle", {110, 225}, true},
        {"the door zone's bottom edge", {160, 220}, false},
        {"on the shutter over the door", {160, 300}, false},
        {"right of the door zone", {225, 225}, false},
    };
    for (const auto& c : taps) {
        SCOPED_TRACE(c.why);
        StageSession s(15);
        const Events events = tapEvents(s, c.point.x, c.point.y);
        EXPECT_EQ(events, c.expected ? (Events{"sound se_don"}) : (Events{}));
        EXPECT_EQ(s.state(), 0);
    }
}

struct ShutterHold {
    const char* why;
    float fingerY;   // where the holding finger is moved
    float shutterY;  // where the shutter then stands
    bool opens;      // a tap beneath it at y 300 opens the door
};

// While held, the shutter takes the finger's own y, kept between 233 and 430. From 402 on, the
// bound included, the way to the door is free.
const ShutterHold kHolds[] = {
    {"just short of 402", 401.5f, 401.5f, false},
    {"at 402", 402, 402, true},
    {"above 430 it stops at 430", 500, 430, true},
    {"below its rest it stays at 233", 100, 233, false},
};

TEST(Stage15Shutter, HeldAt402OrHigherATapBeneathOpensTheDoor) {
    for (const ShutterHold& c : kHolds) {
        SCOPED_TRACE(c.why);
        StageSession s(15);
        // Finger 1 stays down until the fingerUp further on, so the tap that follows is made while
        // the shutter is being held up.
        hold(s, 1, {250, 250}, {250, c.fingerY});
        EXPECT_EQ(yOf(s, kShutter), c.shutterY);
        EXPECT_EQ(yOf(s, kShutterLeft), c.shutterY);
        // At y 230 the tap is below the shutter even in its rest at 233, so the same point serves
        // the rows that open the door and those that only knock.
        const Events events = tapEvents(s, 160, 230);
        // A knock instead of the opening proves that the tap did reach the strip and that only the
        // height was missing.
        EXPECT_EQ(events, c.opens ? (Events{"state 1", "sound se_dopen"}) : (Events{"sound se_don"}));
        if (!c.opens) continue;

        // Open, the shutter rests at 402: let go, it drops only that far.
        fingerUp(s, 1, 250, c.fingerY);
        EXPECT_EQ(yOf(s, kShutter), 402);
        EXPECT_EQ(yOf(s, kShutterLeft), 402);
        s.waitForDoor();
        // The open door alone does not finish the stage. It takes one more tap, on the doorway,
        // and that one clears it.
        EXPECT_FALSE(s.cleared());
        s.tap(160, 300);
        EXPECT_TRUE(s.cleared());
        EXPECT_EQ(s.state(), 2);
    }
}

// The height is measured from the rest at 233 and the bound is strict: let go at 243 the shutter
// is 10 up and drops quietly, at 243.5 it is 10.5 up and knocks.
TEST(Stage15Shutter, DropsWithAKnockFromMoreThan10Up) {
    const struct {
        const char* why;
        float fingerY;
        bool cancel;
        Events expected;
    } releases[] = {
        {"10 up drops quietly", 243, false, {}},
        {"10.5 up knocks as it drops", 243.5f, false, {"sound se_don"}},
        {"high up knocks", 400, false, {"sound se_don"}},
        {"a cancel drops it quietly", 400, true, {}},
    };
    for (const auto& c : releases) {
        SCOPED_TRACE(c.why);
        StageSession s(15);
        hold(s, 1, {250, 240}, {250, c.fingerY});
        // Recording begins after the hold, so that the list has only what letting go brings about.
        const Events events = s.eventsOf([&] {
            // A cancelled touch must let the shutter drop just as a lift does, but without the
            // knock, even from 167 points up.
            if (c.cancel) s.session.cancel({1});
            else s.session.up({{1, 250, c.fingerY}});
            s.session.frames(1);
        });
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(yOf(s, kShutter), 233);
        EXPECT_EQ(yOf(s, kShutterLeft), 233);
        // Let go, the next finger can take it.
        hold(s, 2, {250, 240}, {250, 300});
        // The shutter following finger 2 shows that the first touch was forgotten. If a cancel
        // left it noted as the holder, no later finger could take the shutter.
        EXPECT_EQ(yOf(s, kShutter), 300);
    }
}

// The shutter remembers the id of the touch that took it and listens to that one alone. Moves and
// lifts of finger 2 must change neither the height nor the holder.
TEST(Stage15Shutter, ASecondFingerOnTheHeldShutterDoesNothing) {
    StageSession s(15);
    auto& stage = stageAs<velmora::GameScene15>(s);
    hold(s, 1, {250, 240}, {250, 300});
    hold(s, 2, {200, 400}, {200, 420});
    EXPECT_EQ(yOf(s, kShutter), 300);
    EXPECT_EQ(stage.shutterTouchId(), 1);
    fingerUp(s, 2, 200, 420);
    EXPECT_TRUE(stage.isHoldingShutter()) << "the second finger's lift must not let go";
    // Finger 1 still leads after the other has come and gone.
    fingerMove(s, 1, 250, 410);
    EXPECT_EQ(yOf(s, kShutter), 410);
}

// --- Stage 16 -------------------------------------------------------------------

TEST(Stage16Panels, TiltSpeedStepsWithStrictBounds) {
    // Each bound is tried on the value itself and 0.0001 beyond it. On the bound the slower step
    // still holds, so 0.85 gives 2 and 0.8501 gives 3. From 1.0 on the speed is 0 again, which
    // makes 0.9999 the last value here that moves anything. Negative x mirrors the table.
    const struct {
        double x;
        float speed;
    } table[] = {
        {0, 0},       {0.7, 0},      {0.7001, 1},   {0.8, 1},      {0.8001, 2},  {0.85, 2},   {0.8501, 3},
        {0.9, 3},     {0.9001, 4},   {0.95, 4},     {0.9501, 5},   {0.9999, 5},  {1.0, 0},    {1.3, 0},
        {-0.7, 0},    {-0.7001, -1}, {-0.8, -1},    {-0.8001, -2}, {-0.85, -2},  {-0.8501, -3},
        {-0.9, -3},   {-0.9001, -4}, {-0.95, -4},   {-0.9501, -5}, {-0.9999, -5}, {-1.0, 0},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(testing::Message() << "x " << t.x);
        StageSession s(16);
        // A single frame, so the way a panel has gone equals the speed in points.
        tilt(s, t.x, 0, -0.3, 1);
        EXPECT_EQ(stageAs<velmora::GameScene16>(s).tiltSpeed(), t.speed);
        // Both go the same way; the one at its outer end stays there.
        EXPECT_EQ(xOf(s, kLeftPanel), -130 + std::max(t.speed, 0.0f));
        // At speed -3 the right panel goes to 447 and the left one stays at -130. At speed 3 the
        // left goes to -127 and the right one stays at 450.
        EXPECT_EQ(xOf(s, kRightPanel), 450 + std::min(t.speed, 0.0f));
    }
}

TEST(Stage16Panels, SlideSoundPlaysOnlyWhileAPanelMoves) {
    StageSession s(16);
    EXPECT_TRUE(tilt(s, 0.7f, 0, -0.3, 30).empty()) << "level enough: nothing moves";
    EXPECT_EQ(xOf(s, kLeftPanel), -130);
    EXPECT_EQ(xOf(s, kRightPanel), 450);

    // Tilted left the left panel is at its end at once; the right one moves
    // from 450 to 160 in 58 frames, and the sound stops when it gets there.
    EXPECT_TRUE(tilt(s, -0.96f, 0, -0.3, 1) == (Events{"loop se_zuu"}));
    // With the frame before, these make 57 steps of 5: 450 - 285 = 165, one step short of the end.
    EXPECT_TRUE(tilt(s, -0.96f, 0, -0.3, 56).empty());
    EXPECT_EQ(xOf(s, kRightPanel), 165);
    EXPECT_TRUE(tilt(s, -0.96f, 0, -0.3, 1).empty()) << "the 58th step lands exactly on 160";
    // The sound is stopped by the first frame in which nothing moved, not by the one in which the
    // panel arrived. That is why it comes one frame after the 58th step.
    EXPECT_EQ(tilt(s, -0.96f, 0, -0.3, 1), (Events{"stopsounds"}));
    EXPECT_EQ(xOf(s, kRightPanel), 160);
    EXPECT_EQ(xOf(s, kLeftPanel), -130);
    EXPECT_TRUE(tilt(s, -0.96f, 0, -0.3, 10).empty()) << "both against their ends";

    // Tilted the other way, both move again.
    EXPECT_EQ(tilt(s, 0.96f, 0, -0.3, 1), (Events{"loop se_zuu"}));
    // Both panels share one speed, so the right one leaves the middle by the same 5 points that
    // bring the left one in. Tilting alone therefore does not bring them together.
    EXPECT_EQ(xOf(s, kLeftPanel), -125);
    EXPECT_EQ(xOf(s, kRightPanel), 165);
    EXPECT_EQ(s.state(), 0);
}

TEST(Stage16Panels, AHeldPanelStaysWhileTheOtherComesIn) {
    StageSession s(16);
    // The way in takes 58 frames. The two more let the sound stop as well, so that its stop is not
    // among the events recorded below.
    tilt(s, -0.96f, 0, -0.3, 60);
    ASSERT_EQ(xOf(s, kRightPanel), 160);
    EXPECT_EQ(s.eventsOf([&] {
        fingerDown(s, 0, 190, 300);
    }),
              (Events{"sound se_don"}));
    // Sliding within the zone keeps hold.
    fingerMove(s, 0, 220, 380);
    // From -130 to 160 the left panel needs 290 / 5 = 58 frames. Here the sound stops in the very
    // frame of arrival, as solving the room does not wait for a frame without movement.
    const Events solved = tilt(s, 0.96f, 0, -0.3, 58);
    EXPECT_EQ(xOf(s, kRightPanel), 160) << "held, it stays";
    EXPECT_EQ(xOf(s, kLeftPanel), 160);
    EXPECT_EQ(solved, (Events{"loop se_zuu", "stopsounds", "sound se_kacha", "state 1"})) << joined(solved);

    // Solved, the tilt and the panels are left alone.
    s.session.up({{0, 220, 380}});
    // If the tilt still counted, ten frames at speed -5 would take the left panel back to 110.
    EXPECT_TRUE(tilt(s, -0.96f, 0, -0.3, 10).empty());
    EXPECT_EQ(xOf(s, kLeftPanel), 160);
    EXPECT_EQ(xOf(s, kRightPanel), 160);
    openAndLeave(s);
}

TEST(Stage16Panels, SlidingOffThePanelLetsGo) {
    const struct {
        const char* why;
        // The cases let go in different ways, by a move or by a lift, so each brings its own input
        // as a function.
        std::function<void(Session&)> release;
        bool stillHeld;
    } cases[] = {
        {"onto its right edge", [](Session& t) { t.move({{0, 220, 300}}); }, true},
        {"past its right edge", [](Session& t) { t.move({{0, 220.5f, 300}}); }, false},
        {"onto its left edge", [](Session& t) { t.move({{0, 160, 300}}); }, false},
        {"above the zone", [](Session& t) { t.move({{0, 190, 401}}); }, false},
        {"lifted", [](Session& t) { t.up({{0, 190, 300}}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(16);
        tilt(s, -0.96f, 0, -0.3, 60);
        fingerDown(s, 0, 190, 300);
        c.release(s.session);
        tilt(s, 0.96f, 0, -0.3, 2);
        // Let go, the right panel makes both steps of 5 and stands at 170. So the release already
        // counts in the first of the two frames.
        EXPECT_EQ(xOf(s, kRightPanel), c.stillHeld ? 160 : 170);
    }
}

// Entered at a tilt of speed -5, the right panel must wait at 450 with no sound until the room
// shows. Its first step then comes with the next frame.
TEST(Stage16Panels, StayOffScreenWhileTheRoomIsHidden) {
    Session session;
    auto* stage = enterTilted(session, 16, -0.96, 0, -0.3);
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(session.logged("loop se_zuu"));
    EXPECT_EQ(stage->getChildByTag(kRightPanel)->position().x, 450);
    session.frames(1);
    EXPECT_EQ(stage->getChildByTag(kRightPanel)->position().x, 445);
}

// --- Stage 17 -------------------------------------------------------------------

constexpr int kGauge = 5, kMarker = 6, kLamp = 3, kLitLamp = 2;

// Lights the lamp and runs the frames until the gauge can be dragged.
int lightAndWait(StageSession& s) {
    s.tap(230, 335);
    int frames = 0;
    // The limit of 200 frames keeps a gauge that never gets ready from hanging the run. The checks
    // of the calling test then fail instead.
    while (s.state() != 2 && frames < 200) {
        s.session.frames(1);
        ++frames;
    }
    return frames;
}

TEST(Stage17Gauge, GrabbedOnlyAfterItsGrowth) {
    StageSession s(17);
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"}));
    EXPECT_EQ(tapEvents(s, 230, 335), (Events{"sound se_switch", "state 1"}));
    EXPECT_FALSE(s.node(kLamp)->isVisible());
    EXPECT_TRUE(s.node(kLitLamp)->isVisible());
    EXPECT_TRUE(s.node(kMarker)->isVisible());

    // Growing, it cannot be taken, even where its box already reaches.
    s.session.frames(60);
    // The stroke ends at x 209, which fills the gauge once it can be dragged, so a grab allowed
    // too early would show as a changed state.
    dragThrough(s, 0, {112, 417}, {{209, 417}});
    EXPECT_EQ(s.state(), 1);
    EXPECT_LT(s.node(kGauge)->scaleX(), 0.3f);
    int frames = 64;  // the lamp's own frame, 60, and the stroke's 3
    // Goes on frame by frame from the 64 already played until the state leaves 1, which gives the
    // length of the growth exactly: 8 more make 72.
    while (s.state() == 1 && frames < 200) {
        s.session.frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 72) << "1.2 s";
    EXPECT_FLOAT_EQ(s.node(kGauge)->scaleX(), 0.3f);
    // The same press that was refused during the growth now takes the gauge.
    dragThrough(s, 0, {112, 417}, {{160, 417}});
    EXPECT_FLOAT_EQ(s.node(kGauge)->scaleX(), 0.5f);

    // Lamp again, lit: nothing; the door still knocks.
    EXPECT_TRUE(tapEvents(s, 230, 335).empty());
    EXPECT_TRUE(tapEvents(s, 215, 330).empty()) << "the hidden lamp's box still covers the door zone's edge";
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"}));
}

TEST(Stage17Gauge, FollowsTheFingerFrom30PercentToFull) {
    // The scale is (x - 111) / 98, never below 0.3. At 160 that is 49 / 98 = 0.5 and at 208 it is
    // 97 / 98. At 140 it would be 29 / 98, just under 0.3, so the bar keeps its least length.
    const struct {
        float x;
        float scale;
    } drags[] = {{100, 0.3f}, {111, 0.3f}, {140, 0.3f}, {160, 0.5f}, {208, 97.0f / 98}};
    // One session and one press for all the rows, so each move continues the same drag. The state
    // has to stay 2 as long as the bar is short of full.
    StageSession s(17);
    lightAndWait(s);
    fingerDown(s, 0, 112, 407);  // the 30 % bar's bottom-left corner
    for (const auto& d : drags) {
        SCOPED_TRACE(testing::Message() << "finger at x " << d.x);
        fingerMove(s, 0, d.x, 300);  // only x counts
        EXPECT_FLOAT_EQ(s.node(kGauge)->scaleX(), d.scale);
        EXPECT_EQ(s.node(kGauge)->scaleY(), 1);
        EXPECT_EQ(s.state(), 2);
    }
    // The first move passes 209 and fills the gauge. The second would give 39 / 98, about 0.4, if
    // the gauge still followed.
    const Events full = s.eventsOf([&] {
        fingerMove(s, 0, 300, 300);
        fingerMove(s, 0, 150, 300);
    });
    EXPECT_EQ(full, (Events{"sound se_kacha", "state 3"}));
    EXPECT_EQ(s.node(kGauge)->scaleX(), 1) << "full, it no longer follows";
    fingerUp(s, 0, 150, 300);
    openAndLeave(s);
    EXPECT_EQ(s.state(), 5);
}

// At 208.99 the scale is 97.99 / 98, full to the eye but not counted as such. The gauge is full
// only when x reaches 209.
TEST(Stage17Gauge, ExactlyAtX209ItIsFull) {
    const struct {
        float x;
        bool full;
    } ends[] = {{208.99f, false}, {209, true}};
    for (const auto& e : ends) {
        SCOPED_TRACE(testing::Message() << "finger at x " << e.x);
        StageSession s(17);
        lightAndWait(s);
        const Events events = s.eventsOf([&] { dragThrough(s, 0, {140, 427}, {{e.x, 427}}); });
        EXPECT_EQ(s.state(), e.full ? 3 : 2) << joined(events);
        // Let go, it stays where it was left and can be taken up again.
        if (!e.full) {
            // The press at x 200 finds the bar only because it kept its length after the lift. Had
            // it fallen back to 30 %, it would end far to the left of the finger.
            dragThrough(s, 0, {200, 420}, {{250, 420}});
            EXPECT_EQ(s.state(), 3);
        }
    }
}

// --- Stage 18 -------------------------------------------------------------------

constexpr int kRisingDoor = 5, kKey = 6;

// One touch from press to lift. Each point in moves is an event of its own, as what counts is the
// stretch between two neighbouring events.
struct Flick {
    const char* why;
    Vec2 down;
    std::vector<Vec2> moves;
    Vec2 up;
    bool raisesDoor, dropsKey;
};

// A flick needs more than 25 points up or down from one event to the next and less than 15
// sideways, where fractions are dropped: 14.9 counts as 14 and passes. Stretches are not added up,
// so five of 20 points each do nothing although they make 100 together. The press and the lift are
// events too.
const Flick kFlicks[] = {
    {"26 up in one event", {160, 200}, {{160, 226}}, {160, 226}, true, false},
    {"25 up is not enough", {160, 200}, {{160, 225}}, {160, 225}, false, false},
    {"26 up and 14.9 sideways: 14 whole points", {160, 200}, {{174.9f, 226}}, {174.9f, 226}, true, false},
    {"the same leftwards", {160, 200}, {{145.1f, 226}}, {145.1f, 226}, true, false},
    {"15 sideways is too much", {160, 200}, {{175, 226}}, {175, 226}, false, false},
    {"a slow drag of 100 never is", {160, 100}, {{160, 120}, {160, 140}, {160, 160}, {160, 180}}, {160, 200}, false, false},
    {"slow, then one quick stretch", {160, 100}, {{160, 120}, {160, 140}, {160, 170}}, {160, 170}, true, false},
    {"the lift counts as the last stretch", {160, 100}, {{160, 120}}, {160, 150}, true, false},
    {"a lift straight after the touch began", {40, 200}, {}, {40, 230}, true, false},
    {"26 down drops the key", {160, 460}, {{160, 434}}, {160, 434}, false, true},
    {"25 down does not", {160, 460}, {{160, 435}}, {160, 435}, false, false},
    {"down, then up in the next event: both", {160, 460}, {{160, 430}}, {160, 460}, true, true},
};

TEST(Stage18Flicks, CountBetweenConsecutiveEvents) {
    for (const Flick& f : kFlicks) {
        SCOPED_TRACE(f.why);
        StageSession s(18);
        auto& stage = stageAs<velmora::GameScene18>(s);
        const Events events = s.eventsOf([&] {
            fingerDown(s, 0, f.down.x, f.down.y);
            // With no moves the lift is compared with the press itself, as in the row from y 200
            // to 230.
            for (Vec2 p : f.moves) {
                fingerMove(s, 0, p.x, p.y);
            }
            fingerUp(s, 0, f.up.x, f.up.y);
        });
        EXPECT_EQ(stage.isDoorRaising(), f.raisesDoor);
        // The sound is counted and not just looked for, so a flick that set the door going twice
        // would be noticed.
        EXPECT_EQ(countOf(events, "loop se_zuu"), f.raisesDoor ? 1 : 0) << joined(events);
        EXPECT_EQ(stage.isKeyDropped(), f.dropsKey);
        // The key shows as soon as it starts to fall, well before it can be picked up.
        EXPECT_EQ(s.node(kKey)->isVisible(), f.dropsKey);
    }
}

TEST(Stage18Flicks, EachWorksOnceAndTheKeyOnlyAfterLanding) {
    StageSession s(18);
    auto& stage = stageAs<velmora::GameScene18>(s);
    dragThrough(s, 0, {160, 460}, {{160, 420}});  // down: the key falls for 0.3 s
    // The tap lies in the pick-up zone, so it is only the fall that keeps the key from being
    // taken.
    EXPECT_TRUE(tapEvents(s, 60, 185).empty()) << "still falling";
    EXPECT_FALSE(stage.isKeyLanded());
    s.session.wait(0.3);
    EXPECT_TRUE(stage.isKeyLanded());
    EXPECT_EQ(positionOf(s, kKey), Vec2(51, 178));
    EXPECT_EQ(pictureOf(s, kKey), "d18_1.png");
    EXPECT_TRUE(s.session.logged("sound se_zusa"));

    // A second downward flick drops nothing more.
    dragThrough(s, 0, {160, 460}, {{160, 420}});
    s.session.wait(0.4);
    EXPECT_EQ(positionOf(s, kKey), Vec2(51, 178));

    // The pick-up zone lies lower left of the landed key.
    const struct {
        // The zone lies above 40 and up to 80 in x, above 170 and up to 200 in y. The first four
        // taps each miss one side of it, and the last hits its far corner. The hit has to come
        // last, as all taps share one room and the key is gone once it is picked up.
        Vec2 p;
        bool picks;
    } picks[] = {{{40, 185}, false}, {{60, 170}, false}, {{81, 185}, false}, {{60, 201}, false}, {{80, 200}, true}};
    for (const auto& p : picks) {
        SCOPED_TRACE(testing::Message() << "tap at " << p.p);
        EXPECT_EQ(StageSession::has(tapEvents(s, p.p.x, p.p.y), "item add 5 0"), p.picks);
    }
    EXPECT_FALSE(s.node(kKey)->isVisible());
    // This point is inside the zone as well, so the silence comes from the key being gone.
    EXPECT_TRUE(tapEvents(s, 41, 171).empty()) << "only once";
}

// The whole way through the room: drop the key, wait out its fall, pick it up, raise the door,
// choose the key in the bar, then use it on the door.
TEST(Stage18Flicks, TheRisenDoorTakesTheKey) {
    StageSession s(18);
    dragThrough(s, 0, {160, 460}, {{160, 420}});
    s.session.wait(0.4);
    s.tap(60, 185);
    EXPECT_TRUE(tapEvents(s, 160, 300).empty()) << "the sunk door does not knock";

    // Flicked up beside the item bar, the door rises in 0.8 s.
    const Events rising = s.eventsOf([&] {
        dragThrough(s, 0, {20, 100}, {{20, 140}});
        // Stops short of the 0.8 s, so only the start of the grinding is recorded. The next 0.15 s
        // carry the door over its arrival and bring the stop.
        s.session.wait(0.7);
    });
    EXPECT_EQ(rising, (Events{"loop se_zuu"}));
    EXPECT_EQ(s.eventsOf([&] { s.session.wait(0.15); }), (Events{"stopsounds"}));
    EXPECT_EQ(positionOf(s, kRisingDoor), Vec2(160, 233));
    EXPECT_TRUE(s.eventsOf([&] { dragThrough(s, 0, {20, 100}, {{20, 140}}); }).empty()) << "it rises once";

    // Owning the key is not enough. Until it is selected in the item bar the risen door answers
    // with a plain knock and the state stays as it was.
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"})) << "the key is not in hand";
    EXPECT_EQ(tapEvents(s, 135, 94), (Events{"sound se_switch", "item select 5"}));
    // The same tap as two lines above, now with the item selected, uses the key and unlocks the
    // door.
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"item use 5 0", "sound se_kacha", "state 1"}));
    openAndLeave(s);
}

}  // namespace
