#include <gtest/gtest.h>

#include <functional>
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

// What a still screen may sleep through: frames that run no code of the
// game's and change nothing that shows. The frame given for an interval step
// is the frame it runs in.
TEST(Frame, FramesUntilBusyFindsTheFirstFrameThatMayChangeWhatShows) {
    const int kMost = 60;
    struct Case {
        const char* why;
        std::function<void(World&, ProbeLayer&, int& fired)> setUp;
        int expected;  // 0: the frame the step fires in, checked by running to it
    };
    auto hidden = [](ProbeLayer& layer) {
        Sprite* s = layer.addChild(Sprite::createEmpty());
        s->setVisible(false);
        return s;
    };
    const Case cases[] = {
        {"nothing scheduled", [](World&, ProbeLayer&, int&) {}, kMost},
        {"a stage clock only", [](World&, ProbeLayer& l, int& f) { l.scheduleClock([&f](float) { ++f; }); }, kMost},
        {"a step every frame", [](World&, ProbeLayer& l, int& f) { l.schedule([&f](float) { ++f; }); }, 1},
        {"a step every 0.5 s", [](World&, ProbeLayer& l, int& f) { l.schedule([&f](float) { ++f; }, 0.5f); }, 0},
        {"once after 0.25 s", [](World&, ProbeLayer& l, int& f) { l.scheduleOnce([&f] { ++f; }, 0.25f); }, 0},
        {"every 3 s: not within a second", [](World&, ProbeLayer& l, int& f) { l.schedule([&f](float) { ++f; }, 3); },
         kMost},
        {"a fade on a shown sprite",
         [](World&, ProbeLayer& l, int&) { l.addChild(Sprite::createEmpty())->runAction(fadeOut(2)); }, 1},
        {"a fade on a hidden sprite", [&](World&, ProbeLayer& l, int&) { hidden(l)->runAction(fadeOut(2)); }, kMost},
        {"a blink inside a hidden layer",
         [](World&, ProbeLayer& l, int&) {
             Node* box = l.addChild(std::make_unique<Node>());
             box->addChild(Sprite::createEmpty())->runAction(repeat(sequence(fadeOut(1), fadeIn(1)), 100));
             box->setVisible(false);
         },
         kMost},
        {"a call after a delay on a hidden sprite",
         [&](World&, ProbeLayer& l, int& f) { hidden(l)->runAction(sequence(delay(0.5f), call([&f] { ++f; }))); }, 1},
        {"a touch waiting", [](World& w, ProbeLayer&, int&) { w.touch(TouchPhase::Began, {{0, {10, 10}}}); }, 1},
        {"the back key waiting", [](World& w, ProbeLayer&, int&) { w.director.queueBackKey(); }, 1},
        {"a scene waiting", [](World& w, ProbeLayer&, int&) { w.director.replaceScene(Scene::create("B")); }, 1},
        {"a fade to another scene",
         [](World& w, ProbeLayer&, int&) {
             w.director.replaceSceneWithFade(Scene::create("B"), 1);
             w.frames(1);
         },
         1},
        {"a layer that reads the tilt", [](World&, ProbeLayer& l, int&) { l.setAccelerometerEnabled(true); }, 1},
        {"paused, a step every frame",
         [](World& w, ProbeLayer& l, int& f) {
             l.schedule([&f](float) { ++f; });
             w.director.pause();
         },
         kMost},
        {"paused, a touch waiting",
         [](World& w, ProbeLayer&, int&) {
             w.director.pause();
             w.touch(TouchPhase::Began, {{0, {10, 10}}});
         },
         1},
    };
    for (const Case& c : cases) {
        World w;
        ProbeLayer* layer = w.run("A");
        int fired = 0;
        c.setUp(w, *layer, fired);
        const int frames = w.director.framesUntilBusy(kMost);
        if (c.expected) {
            EXPECT_EQ(frames, c.expected) << c.why;
            continue;
        }
        ASSERT_GT(frames, 1) << c.why;
        w.frames(frames - 1);
        EXPECT_EQ(fired, 0) << c.why << ": fired before frame " << frames;
        w.frames(1);
        EXPECT_EQ(fired, 1) << c.why << ": not fired in frame " << frames;
    }
}

}  // namespace
