// Mouse and touch-screen input as the fingers a phone reports. The cases are
// the gestures stages are solved with: hold one finger and tap with another,
// two fingers moving together, lifting a pinned finger.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "FingerInput.h"

namespace {

using frontend::FingerEvent;
using frontend::FingerInput;
using engine::TouchPhase;

// "began 1000@(10,20)" per event, "; " between: one string to compare whole.
std::string describe(const std::vector<FingerEvent>& events) {
    std::ostringstream os;
    const char* names[] = {"began", "moved", "ended", "cancelled"};
    for (size_t i = 0; i < events.size(); ++i) {
        if (i) os << "; ";
        os << names[static_cast<int>(events[i].phase)];
        for (const engine::RawTouch& t : events[i].touches) os << " " << t.id << "@(" << t.xPx << "," << t.yPx << ")";
    }
    return os.str();
}

FingerInput input() {
    FingerInput f;
    f.setDistances(20, 4);
    return f;
}

TEST(FingerInput, LeftButtonIsFingerZero) {
    FingerInput f = input();
    f.leftDown({10, 20});
    f.mouseMoved({15, 20});
    f.mouseMoved({15, 20});  // no movement: nothing to report
    f.leftUp({15, 20});
    f.mouseMoved({30, 30});  // button up: no finger
    EXPECT_EQ(describe(f.takeEvents()), "began 0@(10,20); moved 0@(15,20); ended 0@(15,20)");
}

TEST(FingerInput, RightClickPinsAFingerThatStaysDown) {
    FingerInput f = input();
    f.rightDown({100, 100});
    f.rightUp({100, 100});
    EXPECT_EQ(describe(f.takeEvents()), "began 1000@(100,100)");
    ASSERT_EQ(f.pinned().size(), 1u);
    // Hold with the pin, tap with the mouse: the two-finger gesture.
    f.leftDown({200, 200});
    f.leftUp({200, 200});
    EXPECT_EQ(describe(f.takeEvents()), "began 0@(200,200); ended 0@(200,200)");
    EXPECT_EQ(f.pinned().size(), 1u);
}

TEST(FingerInput, ARightClickOnAPinLiftsItAtItsOwnPlace) {
    FingerInput f = input();
    f.rightDown({100, 100});
    f.rightUp({100, 100});
    f.takeEvents();
    // Within the grab radius, with a jitter smaller than a drag.
    f.rightDown({110, 104});
    f.mouseMoved({112, 105});
    f.rightUp({112, 105});
    EXPECT_EQ(describe(f.takeEvents()), "ended 1000@(100,100)");
    EXPECT_TRUE(f.pinned().empty());
}

TEST(FingerInput, ARightDragOnAPinMovesItWithoutAJump) {
    FingerInput f = input();
    f.rightDown({100, 100});
    f.rightUp({100, 100});
    f.takeEvents();
    f.rightDown({110, 100});  // grabbed 10 px right of its centre
    f.mouseMoved({130, 100});
    f.mouseMoved({150, 120});
    f.rightUp({150, 120});
    EXPECT_EQ(describe(f.takeEvents()), "moved 1000@(140,120)");
    ASSERT_EQ(f.pinned().size(), 1u) << "a dragged pin stays down";
    EXPECT_EQ(f.pinned()[0].px, engine::Vec2(140, 120));
}

TEST(FingerInput, ANewPinFollowsTheDragThatPlacesIt) {
    FingerInput f = input();
    f.rightDown({10, 10});
    f.mouseMoved({11, 10});  // a new pin follows at once, however small the move
    f.rightUp({11, 10});
    EXPECT_EQ(describe(f.takeEvents()), "began 1000@(10,10); moved 1000@(11,10)");
}

TEST(FingerInput, PinsTakeTheSmallestFreeIdFromOneThousand) {
    FingerInput f = input();
    for (float x : {100.f, 200.f, 300.f}) {
        f.rightDown({x, 0});
        f.rightUp({x, 0});
    }
    f.rightDown({100, 0});  // lift 1000
    f.rightUp({100, 0});
    f.rightDown({400, 0});
    f.rightUp({400, 0});
    EXPECT_EQ(describe(f.takeEvents()),
              "began 1000@(100,0); began 1001@(200,0); began 1002@(300,0); ended 1000@(100,0); began 1000@(400,0)");
}

TEST(FingerInput, OnePointerMotionMovesBothHeldFingersInOneSet) {
    FingerInput f = input();
    f.leftDown({50, 50});
    f.rightDown({50, 50});
    f.mouseMoved({60, 70});
    f.mouseMoved({70, 90});
    EXPECT_EQ(describe(f.takeEvents()),
              "began 0@(50,50); began 1000@(50,50); moved 0@(70,90) 1000@(70,90)");
}

// A fast mouse reports every pixel; a rubbing rule that wants 5 points a move
// must still see the frame's whole stroke. Order with other events is kept.
TEST(FingerInput, PointerMotionWithinAFrameIsOneMoveToTheLatestPlace) {
    FingerInput f = input();
    f.leftDown({0, 0});
    for (int x = 1; x <= 12; ++x) f.mouseMoved({static_cast<float>(x), 0});
    f.leftUp({12, 0});
    f.leftDown({20, 0});
    f.mouseMoved({21, 0});
    EXPECT_EQ(describe(f.takeEvents()), "began 0@(0,0); moved 0@(12,0); ended 0@(12,0); began 0@(20,0); moved 0@(21,0)");
    f.mouseMoved({22, 0});  // the next frame: a move of its own
    EXPECT_EQ(describe(f.takeEvents()), "moved 0@(22,0)");
}

TEST(FingerInput, TouchScreenMovesOfDifferentFingersGatherIntoOneSet) {
    FingerInput f = input();
    f.fingerDown(77, {10, 10});
    f.fingerDown(91, {50, 50});
    f.fingerMoved(77, {12, 10});
    f.fingerMoved(91, {52, 50});
    f.fingerMoved(77, {14, 10});  // the same finger again: a new event, never merged
    f.fingerUp(91, {52, 50});
    f.fingerMoved(12345, {0, 0});  // a finger we never saw go down
    EXPECT_EQ(describe(f.takeEvents()),
              "began 1@(10,10); began 2@(50,50); moved 1@(12,10) 2@(52,50); moved 1@(14,10); ended 2@(52,50)");
    f.fingerDown(5, {1, 1});  // id 2 is free again; 1 is still down
    EXPECT_EQ(describe(f.takeEvents()), "began 2@(1,1)");
}

TEST(FingerInput, LosingTheWindowCancelsHeldFingersButNotPins) {
    FingerInput f = input();
    f.rightDown({5, 5});
    f.rightUp({5, 5});
    f.leftDown({20, 20});
    f.fingerDown(3, {30, 30});
    f.takeEvents();
    f.cancelHeld();
    EXPECT_EQ(describe(f.takeEvents()), "cancelled 0@(20,20) 1@(30,30)");
    EXPECT_EQ(f.pinned().size(), 1u);
    f.leftUp({20, 20});  // the release that follows has no finger to end
    f.fingerUp(3, {30, 30});
    EXPECT_EQ(describe(f.takeEvents()), "");
}

}  // namespace
