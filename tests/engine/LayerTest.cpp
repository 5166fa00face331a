/*
 * Runs probe layers in a small world and compares their logs to see which input reaches them and
 * in what form.
 */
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

}  // namespace
