#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineWorld.h"

// The director's own part: the view fit and the frame.
namespace {

using namespace engine;
using namespace enginetest;

TEST(Fit, ShowAllCentresTheDesignAreaAndMapsPixelsBack) {
    Director d("/nonexistent");
    d.setFrameSize({480, 800});
    d.setDesignResolution({320, 480});
    EXPECT_FLOAT_EQ(d.fitScale(), 1.5f);
    EXPECT_FLOAT_EQ(d.fitOffsetPx().y, 40);  // bars of 40 px above and below
    const Vec2 p = d.screenToDesign(d.designToScreen({160.25f, 300.5f}).x, d.designToScreen({160.25f, 300.5f}).y);
    EXPECT_NEAR(p.x, 160.25f, 1e-4);
    EXPECT_NEAR(p.y, 300.5f, 1e-4);
    // Over a bar: outside the design area, delivered all the same.
    EXPECT_LT(d.screenToDesign(10, 790).y, 0);
}

// The real-time platforms' frame: the whole steps the stepper owes, each with
// the platform's own work around it, and none once the animation stops.
TEST(Frame, RunStepsRunsWhatTheStepperOwesWhileTheAnimationRuns) {
    World w;
    w.run("A");
    FrameStepper stepper;
    std::vector<std::string> calls;
    const uint64_t start = w.director.frameCount();
    auto before = [&] { calls.push_back("before"); };
    auto after = [&] { calls.push_back("after " + std::to_string(w.director.frameCount() - start)); };
    w.director.runSteps(stepper, 10.0, before, after);  // the first frame runs one step
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after 1"}));
    calls.clear();
    w.director.runSteps(stepper, 10.0 + 3 * FrameStepper::kStep, before, after);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after 2", "before", "after 3", "before", "after 4"}));
    // Stopped during a step: that step ends, no other starts.
    w.director.runSteps(stepper, 10.0 + 6 * FrameStepper::kStep, [&] { w.director.stopAnimation(); });
    EXPECT_EQ(w.director.frameCount() - start, 5u);
    w.director.runSteps(stepper, 10.0 + 9 * FrameStepper::kStep);
    EXPECT_EQ(w.director.frameCount() - start, 5u);
}

}  // namespace
