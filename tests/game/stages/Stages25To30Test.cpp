// Scenario tests of stages 25 to 30: the rules that carry each puzzle, played
// headless through the real input queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "stages/GameScene25.h"
#include "stages/GameScene28.h"
#include "stages/GameScene29.h"
#include "stages/GameScene30.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using engine::Vec2;
using headless::Session;
using namespace stagetest;

// --- Stage 25 -------------------------------------------------------------------

constexpr int kLeftBall = 5, kRightBall = 6;

TEST(Stage25Balls, SamplesDuringTheFadeSetTheSpeedButBallsWaitForTheRoom) {
    headless::Session session;
    auto* stage = enterTilted<velmora::GameScene25>(session, 25, 0.6, 0.5, -0.62);
    ASSERT_EQ(session.runningSceneName(), "GameScene25");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->tiltVelocityX(), static_cast<float>(4 * (1.0 - 0.6)));
    EXPECT_EQ(stage->tiltVelocityY(), static_cast<float>(0.5 * 0.7 * 3));
    EXPECT_EQ(stage->getChildByTag(kLeftBall)->position(), Vec2(41, 350)) << "moved while the room was hidden";
    EXPECT_EQ(stage->getChildByTag(kRightBall)->position(), Vec2(280, 350));
    session.frames(1);
    EXPECT_EQ(stage->getChildByTag(kLeftBall)->position(), Vec2(41, 350) + Vec2(stage->tiltVelocityX(), stage->tiltVelocityY()));
}

TEST(Stage25Balls, SpeedIsFastestJustPastTheThreshold) {
    const struct {
        double x, y;
        float vx, vy;
    } samples[] = {
        {0.5, 0, 0, 0},          {0.51, 0, static_cast<float>(4 * (1.0 - 0.51)), 0},
        {0.99, 0, static_cast<float>(4 * (1.0 - 0.99)), 0},
        {1.0, 0, 0, 0},          {1.05, 0, static_cast<float>(4 * (1.0 - 1.05)), 0},  // past 1 g it creeps back
        {1.1, 0, 0, 0},          {-0.5, 0, 0, 0},
        {-0.51, 0, static_cast<float>(4 * (-1.0 - -0.51)), 0},
        {-1.0, 0, 0, 0},         {0, -0.5, 0, static_cast<float>(-0.5 * 0.7 * 3)},
        {0.3, 1.2, 0, static_cast<float>(1.2 * 0.7 * 3)},
    };
    StageSession s(25);
    auto& stage = stageAs<velmora::GameScene25>(s);
    for (const auto& c : samples) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        tilt(s, c.x, c.y, -0.5);
        EXPECT_EQ(stage.tiltVelocityX(), c.vx);
        EXPECT_EQ(stage.tiltVelocityY(), c.vy);
    }
}

TEST(Stage25Balls, EachSetsOnlyWithBothCoordinatesOnItsCorner) {
    StageSession s(25);
    auto& stage = stageAs<velmora::GameScene25>(s);
    // Straight up: both balls reach the top edge, neither its corner.
    Events events = tilt(s, 0, 0.5, -0.5, 60);
    EXPECT_EQ(positionOf(s, kLeftBall), Vec2(41, 385));
    EXPECT_EQ(positionOf(s, kRightBall), Vec2(280, 385));
    EXPECT_FALSE(StageSession::has(events, "sound se_ko")) << joined(events);

    // Then right: along the top edge into the left ball's corner.
    events = tilt(s, 0.6, 0, -0.5, 60);
    EXPECT_EQ(countOf(events, "sound se_ko"), 1) << joined(events);
    EXPECT_TRUE(stage.leftPieceSet());
    EXPECT_FALSE(stage.rightPieceSet());
    EXPECT_EQ(positionOf(s, kLeftBall), Vec2(75, 385)) << "the set left ball rests one point short";
    EXPECT_EQ(pictureOf(s, kLeftBall), "d25_1.png");
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"})) << "one ball set is not enough";

    // Left and down: the right ball runs along the bottom to its left edge, not its corner.
    tilt(s, -0.6, -0.5, -0.5, 60);
    EXPECT_EQ(positionOf(s, kRightBall), Vec2(245, 350));
    EXPECT_EQ(positionOf(s, kLeftBall), Vec2(75, 385)) << "a set ball no longer rolls";
    EXPECT_FALSE(stage.rightPieceSet());

    events = tilt(s, 0, 0.5, -0.5, 60);
    EXPECT_TRUE(followedBy(events, "sound se_ko", "sound se_kacha")) << joined(events);
    EXPECT_EQ(positionOf(s, kRightBall), Vec2(245, 385)) << "the right ball stays on its corner";
    EXPECT_EQ(pictureOf(s, kRightBall), "d25_1.png");
    EXPECT_EQ(s.state(), 1);
    EXPECT_TRUE(tilt(s, 0.6, -0.5, -0.5, 30).empty()) << "a solved stage ignores the tilt";
    openAndLeave(s);
}

// --- Stage 26 -------------------------------------------------------------------

constexpr int kLowerPlank = 5, kMiddlePlank = 6, kUpperPlank = 7;

TEST(Stage26Planks, KeepToTheirTravel) {
    const struct {
        const char* why;
        int tag;
        Vec2 grab;
        float fingerX;
        float plankX;
    } drags[] = {
        {"the lower plank stops at its left end", kLowerPlank, {290, 245}, -100, -275},
        {"and cannot be pushed right of its start", kLowerPlank, {150, 245}, 300, -20},
        {"the upper plank likewise", kUpperPlank, {290, 385}, -100, -275},
        {"the middle plank stops at its right end", kMiddlePlank, {30, 315}, 310, 275},
        {"and cannot be pushed left of its start", kMiddlePlank, {200, 315}, 0, 20},
        // 20 - 30.5 truncates toward zero to -10, so the plank keeps the finger's half point.
        {"the grab offset is truncated toward zero", kMiddlePlank, {30.5f, 315}, 130.5f, 120.5f},
    };
    for (const auto& c : drags) {
        SCOPED_TRACE(c.why);
        StageSession s(26);
        const float y = positionOf(s, c.tag).y;
        dragThrough(s, 0, c.grab, {{c.fingerX, c.grab.y}});
        EXPECT_EQ(positionOf(s, c.tag), Vec2(c.plankX, y));
        EXPECT_EQ(s.state(), 0);
    }
}

TEST(Stage26Planks, WayIsClearOnlyWhileEveryPlankIsStrictlyPastItsMark) {
    // Grabbed by the end nearest the door: the outer planks at x 290 (offset -310),
    // the middle one at x 30 (offset -10).
    const struct {
        int tag;
        float grabX, y;
        float onMark, pastMark;  // finger x
    } planks[] = {{kLowerPlank, 290, 245, 103, 102.5f},
                  {kMiddlePlank, 30, 315, 217, 217.5f},
                  {kUpperPlank, 290, 385, 103, 102.5f}};
    for (const auto& tested : planks) {
        SCOPED_TRACE(testing::Message() << "plank " << tested.tag);
        StageSession s(26);
        for (const auto& other : planks) {
            if (other.tag == tested.tag) continue;
            const float far = other.tag == kMiddlePlank ? 300 : 40;
            dragThrough(s, 0, {other.grabX, other.y}, {{far, other.y}});
        }
        s.session.down({{1, tested.grabX, tested.y}});
        for (const auto& [fingerX, state] : std::vector<std::pair<float, int>>{
                 {tested.onMark, 0}, {tested.pastMark, 1}, {tested.onMark, 0}, {tested.pastMark, 1}}) {
            s.session.move({{1, fingerX, tested.y}});
            s.session.frames(1);
            EXPECT_EQ(s.state(), state) << "plank at " << positionOf(s, tested.tag).x;
        }
        EXPECT_TRUE(s.eventsOf([&] { s.tap(160, 280); }).empty()) << "a door tap while a plank is held";
        fingerUp(s, 1, tested.pastMark, tested.y);
    }

    StageSession s(26);
    dragThrough(s, 0, {290, 245}, {{100, 245}});  // lower plank to -210, just past its mark
    dragThrough(s, 0, {30, 315}, {{290, 315}});   // middle plank to 275
    dragThrough(s, 0, {290, 385}, {{40, 385}});   // upper plank to -270
    ASSERT_EQ(s.state(), 1);
    // The middle plank pushed back onto its mark: the door knocks again.
    dragThrough(s, 0, {280, 315}, {{212, 315}});
    EXPECT_EQ(positionOf(s, kMiddlePlank).x, 207);
    EXPECT_EQ(s.state(), 0);
    EXPECT_EQ(tapEvents(s, 160, 280), (Events{"sound se_don"}));

    dragThrough(s, 0, {280, 315}, {{300, 315}});
    ASSERT_EQ(s.state(), 1);
    // The solved lower plank still reaches into the door zone: a tap there grabs it.
    EXPECT_TRUE(tapEvents(s, 105, 245).empty());
    EXPECT_EQ(s.state(), 1);
    openAndLeave(s, {160, 280});
}

TEST(Stage26Planks, OnlyOnePlankAtATime) {
    StageSession s(26);
    fingerDown(s, 1, 290, 245);
    const Events others = s.eventsOf([&] {
        s.session.down({{2, 30, 315}});  // the middle plank: not grabbed
        s.session.down({{3, 160, 280}});  // the door: no knock
        s.session.move({{2, 250, 315}});
        s.session.frames(1);
    });
    EXPECT_TRUE(others.empty()) << joined(others);
    EXPECT_EQ(positionOf(s, kMiddlePlank).x, 20);
    fingerMove(s, 1, 190, 245);
    EXPECT_EQ(positionOf(s, kLowerPlank).x, -120);

    // A cancel of any touch lets go; the plank stays where it was left.
    s.session.cancel({3});
    s.session.move({{1, 90, 245}});
    s.session.frames(1);
    EXPECT_EQ(positionOf(s, kLowerPlank).x, -120);
    dragThrough(s, 4, {30, 315}, {{130, 315}});
    EXPECT_EQ(positionOf(s, kMiddlePlank).x, 120);
}

// --- Stage 27 -------------------------------------------------------------------

constexpr int kSquare = 5;
constexpr Vec2 kSquareHome{47, 93}, kFrame{160, 440};

TEST(Stage27Square, FitsWhenDroppedWithin11WholePointsOfTheFrame) {
    const struct {
        Vec2 drop;
        bool fits;
    } drops[] = {
        {{171.9f, 440}, true},  {{172, 440}, false}, {{148.1f, 440}, true}, {{148, 440}, false},
        {{160, 451.9f}, true},  {{160, 452}, false}, {{160, 428.1f}, true}, {{160, 428}, false},
        {{171, 451}, true},     {{160, 300}, false},
    };
    for (const auto& c : drops) {
        SCOPED_TRACE(testing::Message() << "dropped at " << c.drop);
        StageSession s(27);
        const Events events = s.eventsOf([&] { dragThrough(s, 0, kSquareHome, {{100, 300}, c.drop}); });
        EXPECT_EQ(positionOf(s, kSquare), c.fits ? kFrame : kSquareHome);
        EXPECT_EQ(s.state(), c.fits ? 1 : 0);
        EXPECT_EQ(followedBy(events, "sound se_ko", "sound se_kacha"), c.fits) << joined(events);
    }
}

TEST(Stage27Square, NeverGoesBelowY74) {
    StageSession s(27);
    hold(s, 0, kSquareHome, {200, 10});
    EXPECT_EQ(positionOf(s, kSquare), Vec2(200, 74));
    fingerMove(s, 0, 200, 74.5f);
    EXPECT_EQ(positionOf(s, kSquare), Vec2(200, 74.5f));
}

TEST(Stage27Square, SecondFingerNeitherTakesItNorKnocks) {
    StageSession s(27);
    hold(s, 1, kSquareHome, {160, 300});
    // A second finger down on the square, which now lies over the door.
    const Events second = s.eventsOf([&] {
        s.session.down({{2, 160, 300}});
        s.session.move({{2, 60, 200}});
        s.session.up({{2, 60, 200}});
        s.session.frames(1);
    });
    EXPECT_TRUE(second.empty()) << joined(second);
    EXPECT_EQ(positionOf(s, kSquare), Vec2(160, 300));
    s.session.move({{1, 165, 445}});
    s.session.up({{1, 165, 445}});
    s.session.frames(1);
    ASSERT_EQ(s.state(), 1);

    // Once fitted it can no longer be grabbed; a cancelled touch still sends it home.
    EXPECT_EQ(tapEvents(s, 160, 440), Events{});
    s.session.down({{3, 30, 200}});
    s.session.cancel({3});
    s.session.frames(1);
    EXPECT_EQ(positionOf(s, kSquare), kSquareHome);
    EXPECT_EQ(s.state(), 1);
    openAndLeave(s);
}

// --- Stage 28 -------------------------------------------------------------------

constexpr int kTop = 21, kLeft = 22, kRight = 23;
constexpr Vec2 kButtonAt[] = {{160, 460}, {40, 340}, {280, 340}};  // tags 21, 22, 23

Events press(StageSession& s, int tag) {
    const Vec2 p = kButtonAt[tag - kTop];
    return tapEvents(s, p.x, p.y);
}

TEST(Stage28Buttons, SixRightPressesInARowUnlock) {
    const struct {
        const char* why;
        std::vector<int> presses;
        int step;
    } cases[] = {
        {"two right presses", {kTop, kRight}, 2},
        {"a wrong third press starts over", {kTop, kRight, kTop}, 0},
        {"the wrong press is not the first of the next try", {kTop, kTop}, 0},
        {"after a wrong press the order counts from its start", {kTop, kRight, kTop, kTop}, 1},
        {"the fifth right press after a restart", {kLeft, kTop, kRight, kLeft, kTop, kLeft}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(28);
        for (int tag : c.presses) EXPECT_EQ(press(s, tag), (Events{"sound se_switch"}));
        EXPECT_EQ(stageAs<velmora::GameScene28>(s).sequenceStep(), c.step);
        EXPECT_EQ(s.state(), 0);
    }

    StageSession s(28);
    for (int tag : {kRight, kTop, kRight, kLeft, kTop, kLeft}) press(s, tag);
    const Events last = press(s, kRight);
    EXPECT_EQ(last, (Events{"sound se_switch", "sound se_kacha", "state 1"}));
    // Solved: the buttons answer no more and never pass the tap to the door.
    for (int tag : {kTop, kLeft, kRight}) EXPECT_TRUE(press(s, tag).empty());
    openAndLeave(s);
}

constexpr int kFlapLeftward = 12, kFlapRightward = 13, kFlapTop = 14, kFlapOuterLeft = 15, kFlapOuterRight = 16;

float unfolded(StageSession& s, int tag) {
    return tag == kFlapTop ? s.node(tag)->scaleY() : s.node(tag)->scaleX();
}

TEST(Stage28Flaps, UnfoldOnlyPastAFarTiltOneSetPerSample) {
    const struct {
        const char* why;
        double x, y;
        std::vector<int> open;
    } samples[] = {
        {"x exactly 0.8", 0.8, 0, {}},
        {"x exactly -0.8", -0.8, 0, {}},
        {"y exactly 0.8", 0, 0.8, {}},
        {"y far the other way", 0, -0.9, {}},
        {"right edge down", 0.81, 0, {kFlapRightward, kFlapOuterRight}},
        {"left edge down", -0.81, 0, {kFlapLeftward, kFlapOuterLeft}},
        {"top edge down", 0, 0.81, {kFlapTop}},
        {"right and top at once: only the right first", 0.9, 0.9, {kFlapRightward, kFlapOuterRight}},
    };
    for (const auto& c : samples) {
        SCOPED_TRACE(c.why);
        StageSession s(28);
        const Events events = tilt(s, c.x, c.y, -0.3);
        s.session.accel(0, 0, -1);
        s.session.wait(0.2);
        EXPECT_EQ(countOf(events, "sound se_sa"), c.open.empty() ? 0 : 1) << joined(events);
        for (int tag = kFlapLeftward; tag <= kFlapOuterRight; ++tag) {
            const bool open = std::find(c.open.begin(), c.open.end(), tag) != c.open.end();
            EXPECT_EQ(unfolded(s, tag), open ? 1.0f : 0.0f) << "flap " << tag;
        }
    }

    // Held tilted right and forward: the next sample opens the top flap, then nothing more.
    StageSession s(28);
    const Events events = tilt(s, 0.9, 0.9, -0.5, 10);
    EXPECT_EQ(countOf(events, "sound se_sa"), 2) << joined(events);
    EXPECT_EQ(unfolded(s, kFlapTop), 1.0f);
    EXPECT_EQ(unfolded(s, kFlapLeftward), 0.0f);
}

// --- Stage 29 -------------------------------------------------------------------

constexpr int kPot = 5, kShadow = 6;
constexpr Vec2 kPanelAt[] = {{49, 420}, {123, 420}, {197, 420}, {271, 420}};

TEST(Stage29Panels, CycleFromOneAndLockOnTheCode) {
    StageSession s(29);
    std::vector<std::string> shown;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(tapEvents(s, kPanelAt[0].x, kPanelAt[0].y), (Events{"sound se_switch"}));
        shown.push_back(digitOf(s, 0));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "0", "1"}));
    EXPECT_EQ(digitOf(s, 1), "1") << "the other panels keep their digit";

    const int taps[4] = {9, 4, 2, 2};  // panel 0 back to 0, then 5, 3, and 3 of the 4
    for (int p = 0; p < 4; ++p)
        for (int k = 0; k < taps[p]; ++k) s.tap(kPanelAt[p].x, kPanelAt[p].y);
    EXPECT_EQ(s.state(), 0);
    EXPECT_EQ(tapEvents(s, kPanelAt[3].x, kPanelAt[3].y), (Events{"sound se_switch", "sound se_kacha", "state 1"}));
    EXPECT_EQ(digitOf(s, 3), "4");
    EXPECT_TRUE(tapEvents(s, kPanelAt[0].x, kPanelAt[0].y).empty()) << "a solved panel no longer turns";
    EXPECT_EQ(digitOf(s, 0), "0");
    s.session.wait(0.3);  // the panels' pulse
    openAndLeave(s);
}

TEST(Stage29Pot, ShadowTakesTheShapeOfThePanelItIsHeldHighAbove) {
    const struct {
        Vec2 finger;
        Vec2 pot;
        const char* shadow;
        bool zero = false;  // the digit-shaped 0 is laid over the oval
    } holds[] = {
        {{79, 435}, {79, 435}, "d29_1.png", true},  // over panel 0 the shadow stays the oval, read as a 0
        {{30, 500}, {30, 435}, "d29_1.png", true},
        {{79, 429.9f}, {79, 429.9f}, "d29_1.png"},  // not high enough for the 0
        {{80, 430}, {80, 430}, "d29_2.png"},     {{159.9f, 430}, {159.9f, 430}, "d29_2.png"},
        {{160, 430}, {160, 430}, "d29_4.png"},   {{239, 480}, {239, 435}, "d29_4.png"},
        {{240, 435}, {240, 435}, "d29_3.png"},   {{320, 500}, {290, 435}, "d29_3.png"},
        {{200, 429.9f}, {200, 429.9f}, "d29_1.png"},  // just below 430 is not high enough
        {{200, 300}, {200, 300}, "d29_1.png"},
    };
    const engine::Sprite* zero = nullptr;
    StageSession s(29);
    zero = stageAs<velmora::GameScene29>(s).zeroShadow();
    ASSERT_NE(zero, nullptr);
    EXPECT_FALSE(zero->isVisible()) << "the pot rests on the floor";
    s.session.down({{1, 60, 200}});
    for (const auto& c : holds) {
        SCOPED_TRACE(testing::Message() << "held at " << c.finger);
        s.session.move({{1, c.finger.x, c.finger.y}});
        s.session.frames(1);
        EXPECT_EQ(positionOf(s, kPot), c.pot);
        EXPECT_EQ(positionOf(s, kShadow), Vec2(c.pot.x, 176)) << "the shadow stays on the floor";
        EXPECT_EQ(pictureOf(s, kShadow), c.shadow);
        EXPECT_EQ(zero->isVisible(), c.zero);
        EXPECT_EQ(zero->position(), positionOf(s, kShadow));
    }

    // While the pot is held nothing else answers, the panels and the door included.
    fingerMove(s, 1, 200, 440);
    const Events others = s.eventsOf([&] {
        for (Vec2 p : {kPanelAt[0], kPanelAt[1], Vec2{160, 300}}) s.tap(p.x, p.y);
    });
    EXPECT_TRUE(others.empty()) << joined(others);
    EXPECT_EQ(digitOf(s, 0), "1");
}

TEST(Stage29Pot, LandsWithAThudOnlyFromHigherThan230) {
    const struct {
        float releasedAt;
        std::vector<float> fall;
        bool thud;
    } drops[] = {
        {230, {228, 224, 218, 210, 200}, false},
        {230.9f, {228, 224, 218, 210, 200}, false},  // the fall starts from the truncated height
        {231, {229, 225, 219, 211, 201, 200}, true},
    };
    for (const auto& c : drops) {
        SCOPED_TRACE(testing::Message() << "released at y " << c.releasedAt);
        StageSession s(29);
        hold(s, 0, {60, 200}, {100, c.releasedAt});
        ASSERT_EQ(positionOf(s, kPot).y, c.releasedAt);
        std::vector<float> fall;
        const Events events = s.eventsOf([&] {
            s.session.up({{0, 100, c.releasedAt}});
            for (int i = 0; i < 8; ++i) {
                s.session.frames(1);
                if (fall.empty() || fall.back() != 200) fall.push_back(positionOf(s, kPot).y);
            }
        });
        EXPECT_EQ(fall, c.fall);
        EXPECT_EQ(countOf(events, "sound se_dosu"), c.thud ? 1 : 0) << joined(events);
    }

    // Caught again mid-fall it stops where it was and falls from rest when let go.
    StageSession s(29);
    hold(s, 0, {60, 200}, {60, 435});
    s.session.up({{0, 60, 435}});
    s.session.frames(3);  // 433, 429, 423
    ASSERT_EQ(positionOf(s, kPot).y, 423);
    s.session.down({{1, 60, 423}});
    s.session.frames(2);
    EXPECT_EQ(positionOf(s, kPot).y, 423);
    fingerUp(s, 1, 60, 423);
    EXPECT_EQ(positionOf(s, kPot).y, 421);
}

// --- Stage 30 -------------------------------------------------------------------

using Direction = velmora::GameScene30::Direction;
constexpr int kMark0 = 11;

// One report jumping by (dx, dy), with the finger lifted where it stopped.
Events flick(StageSession& s, Vec2 from, Vec2 by, int id = 0) {
    return s.eventsOf([&] { dragThrough(s, id, from, {from + by}); });
}

std::vector<bool> marksShown(StageSession& s) {
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i) shown.push_back(s.node(kMark0 + i)->isVisible());
    return shown;
}

TEST(Stage30Swipes, DirectionNeedsMoreThan16StraightPointsInOneReport) {
    const struct {
        Vec2 by;
        int direction;  // -1: no swipe
    } flicks[] = {
        {{0, 17}, Direction::kUp},     {{0, 16}, -1},                 {{15, 17}, Direction::kUp},
        {{16, 17}, -1},                {{-15, -17}, Direction::kDown}, {{0, -16.9f}, -1},
        {{17, 15}, Direction::kRight}, {{17, -16}, -1},                {{-40, 0}, Direction::kLeft},
        {{16.9f, 0}, -1},
    };
    for (const auto& c : flicks) {
        SCOPED_TRACE(testing::Message() << "flicked by " << c.by);
        StageSession s(30);
        auto& stage = stageAs<velmora::GameScene30>(s);
        // The order is set to start with the direction under test (or up for none).
        stage.swipeSequence[0] = c.direction < 0 ? Direction::kUp : c.direction;
        const Events events = flick(s, {160, 200}, c.by);
        EXPECT_EQ(stage.swipeCount(), c.direction < 0 ? 0 : 1);
        EXPECT_EQ(events, c.direction < 0 ? Events{} : Events{"sound se_buon"});
    }
}

TEST(Stage30Swipes, SlowDragNeverSwipesAndDiagonalLeavesTheTouchFree) {
    StageSession s(30);
    auto& stage = stageAs<velmora::GameScene30>(s);
    std::vector<Vec2> slow;
    for (int k = 1; k <= 10; ++k) slow.push_back({60, 200 + 16.0f * k});
    EXPECT_TRUE(s.eventsOf([&] { dragThrough(s, 0, {60, 200}, slow); }).empty()) << "160 points in steps of 16";
    EXPECT_EQ(stage.swipeCount(), 0);

    // A diagonal flick, then an upward one with the same finger: the second counts.
    hold(s, 0, {60, 200}, {80, 220});
    EXPECT_FALSE(stage.swipeTaken());
    fingerMove(s, 0, 80, 250);
    EXPECT_EQ(stage.swipeCount(), 1);
    // One swipe per touch: the finger's next flick, down and right as the order wants, is ignored.
    fingerMove(s, 0, 80, 220);
    EXPECT_EQ(stage.swipeCount(), 1);
    fingerUp(s, 0, 80, 220);
    flick(s, {80, 250}, {0, -30});
    EXPECT_EQ(stage.swipeCount(), 2) << "a new touch swipes again";
    EXPECT_EQ(marksShown(s), (std::vector<bool>{true, true, false, false, false, false}));
}

TEST(Stage30Swipes, WrongSwipePutsOutTheMarksOnlyAfterRightOnes) {
    StageSession s(30);
    auto& stage = stageAs<velmora::GameScene30>(s);
    EXPECT_TRUE(flick(s, {60, 200}, {30, 0}).empty()) << "a wrong first swipe is silent";
    EXPECT_EQ(flick(s, {60, 200}, {0, 30}), (Events{"sound se_buon"}));
    EXPECT_EQ(flick(s, {60, 230}, {0, -30}), (Events{"sound se_buon"}));
    EXPECT_EQ(flick(s, {60, 200}, {0, 30}), (Events{"sound se_switch"})) << "up where right was wanted";
    EXPECT_EQ(stage.swipeCount(), 0);
    EXPECT_EQ(marksShown(s), std::vector<bool>(6, false));
    EXPECT_EQ(flick(s, {60, 200}, {0, 30}), (Events{"sound se_buon"})) << "the wrong swipe is not the first of a new try";
}

TEST(Stage30Swipes, SixthRightSwipeUnlocksWithoutTheSwell) {
    StageSession s(30);
    const Vec2 order[] = {{0, 30}, {0, -30}, {30, 0}, {0, -30}, {-30, 0}};
    for (Vec2 by : order) flick(s, {60, 230}, by);
    EXPECT_EQ(flick(s, {60, 230}, {0, 30}), (Events{"sound se_kacha", "state 1"}));
    EXPECT_EQ(marksShown(s), std::vector<bool>(6, true));
    EXPECT_TRUE(flick(s, {60, 230}, {30, 0}).empty()) << "swipes are ignored once solved";

    // A finger down elsewhere is tracked, so a second finger's tap on the door does nothing.
    fingerDown(s, 1, 60, 230);
    EXPECT_TRUE(tapEvents(s, 160, 300).empty());
    fingerUp(s, 1, 60, 230);
    openAndLeave(s);
}

TEST(Stage30Swipes, TouchOnTheDoorKnocksAndMayStillSwipe) {
    StageSession s(30);
    const Events events = flick(s, {160, 300}, {0, 20});
    EXPECT_EQ(events, (Events{"sound se_don", "sound se_buon"}));
    EXPECT_TRUE(s.node(kMark0)->isVisible());
}

}  // namespace

namespace {

// Only scripts can send such points, but none may reach undefined behaviour
// (the sanitizer build fails on it): a touch out at 3e9 design points or at
// infinity is a far jump, read as a swipe in the jump's direction.
TEST(Stage30Swipes, PointsPastTheIntRangeAreFarJumpsNotUndefined) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        Vec2 from;
        int swipes;  // the order starts with up
    } far[] = {
        {{3e9f, 200}, 0},  {{160, -3e9f}, 1}, {{inf, 200}, 0}, {{160, -inf}, 1},
        {{std::numeric_limits<float>::max(), 0}, 0},  // far left, and too far up to be straight
    };
    for (const auto& c : far) {
        SCOPED_TRACE(testing::Message() << "from " << c.from);
        StageSession s(30);
        auto& stage = stageAs<velmora::GameScene30>(s);
        fingerDown(s, 0, c.from.x, c.from.y);
        fingerMove(s, 0, 160, 200);
        fingerUp(s, 0, 160, 200);
        EXPECT_EQ(stage.stageState, 0);
        EXPECT_EQ(stage.swipeCount(), c.swipes);
    }
}

}  // namespace
