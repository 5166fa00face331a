#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineWorld.h"

// What a layer asks for: its touch mode, the back key, the accelerometer.
namespace {

using namespace engine;
using namespace enginetest;

TEST(Layer, TouchModeIsFixedWhenTouchIsEnabled) {
    World w;
    ProbeLayer* layer = w.run("A", TouchMode::Single);
    layer->setTouchMode(TouchMode::Set);  // too late
    // Drops what entering the scene logged.
    w.log.clear();
    w.touch(TouchPhase::Began, {{0, {10, 10}}});
    w.frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"A began 0"}));
}

TEST(BackKeyAndAccelerometer, ReachTheLayersThatAskedForThem) {
    World w;
    ProbeLayer* layer = w.run("A");
    layer->setBackKeyEnabled(true);
    layer->setAccelerometerEnabled(true);
    w.log.clear();
    w.director.setAcceleration({0.5, 0, -0.8});
    w.director.queueBackKey();
    w.frames(2);
    // The back key is delivered once, but the last acceleration is delivered again in each frame.
    EXPECT_EQ(w.log, (std::vector<std::string>{"A back", "A accel 0.500000", "A accel 0.500000"}));
}

// The log without the accelerometer's samples, which come every frame.
std::vector<std::string> touchesIn(std::vector<std::string> log) {
    std::erase_if(log, [](const std::string& line) { return line.find(" accel ") != std::string::npos; });
    return log;
}

// Turning the back key or the accelerometer on or off mid-touch keeps the
// touch with the layer that claimed it: its moves and end still arrive.
TEST(BackKeyAndAccelerometer, ChangingThemKeepsAClaimedTouch) {
    struct Case {
        const char* why;
        bool backKey, accelerometer;  // what the layer asks for before the touch
        bool turnBackKey, turnAccelerometer;  // and while the finger is down
    } cases[] = {
        {"the accelerometer turned on", false, false, false, true},
        {"the back key turned on", false, false, true, false},
        {"the accelerometer turned off", false, true, false, false},
        {"the back key turned off", true, false, false, false},
        {"both turned on", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        World w;
        ProbeLayer* layer = w.run("A");
        layer->setBackKeyEnabled(c.backKey);
        layer->setAccelerometerEnabled(c.accelerometer);
        w.touch(TouchPhase::Began, {{0, {10, 10}}});
        w.frames(1);
        layer->setBackKeyEnabled(c.turnBackKey);
        layer->setAccelerometerEnabled(c.turnAccelerometer);
        w.log.clear();
        w.touch(TouchPhase::Moved, {{0, {20, 10}}});
        w.touch(TouchPhase::Ended, {{0, {20, 10}}});
        w.frames(1);
        EXPECT_EQ(touchesIn(w.log), (std::vector<std::string>{"A moved 0", "A ended 0"}));
        EXPECT_EQ(layer->isBackKeyEnabled(), c.turnBackKey);
        EXPECT_EQ(layer->isAccelerometerEnabled(), c.turnAccelerometer);
    }
}

// The place in the delivery order stays too: a layer that turns its
// accelerometer on is still asked before the layers added after it.
TEST(BackKeyAndAccelerometer, ChangingThemKeepsTheLayersPlace) {
    World w;
    ProbeLayer* first = w.run("A", TouchMode::Single, false);
    auto* second = w.director.runningScene()->addChild(std::make_unique<ProbeLayer>(&w.log, "B"));
    second->setTouchEnabled(true);
    first->setAccelerometerEnabled(true);
    w.log.clear();
    w.touch(TouchPhase::Began, {{0, {10, 10}}});
    w.frames(1);
    EXPECT_EQ(touchesIn(w.log), (std::vector<std::string>{"A began 0", "B began 0"}));
}

}  // namespace
