/*
 * Counts how often scheduled steps and actions run as the world advances by fixed frames.
 * Callbacks write into local counters and lists, which must outlive the frames that run them. The
 * cases cover intervals, changes made from inside a step, scenes that have not entered yet, and
 * pausing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineWorld.h"

// Steps and actions over frames.
namespace {

using namespace engine;
using namespace enginetest;

TEST(Scheduler, PerFrameAndIntervalStepsWithElapsedReset) {
    World w;
    Node* n = w.run("A");
    std::vector<float> every, interval;
    n->schedule([&](float dt) { every.push_back(dt); });
    // With an interval the callback receives the time gathered since its last run, not the length
    // of one frame.
    n->schedule([&](float e) { interval.push_back(e); }, 0.1f);
    w.frames(14);
    EXPECT_EQ(every.size(), 14u);
    EXPECT_FLOAT_EQ(every[0], kDt);
    ASSERT_EQ(interval.size(), 2u);  // at 6 frames (0.1 s) and 6 more: the count restarts from 0
    EXPECT_NEAR(interval[0], 6 * kDt, 1e-5);
    EXPECT_NEAR(interval[1], 6 * kDt, 1e-5);
}

TEST(Scheduler, UnscheduleFromInsideAStepTakesEffectAtOnce) {
    World w;
    Node* n = w.run("A");
    int first = 0, second = 0;
    StepId b = 0;
    n->schedule([&](float) {
        ++first;
        // The second step is due later in this same frame, yet it must not run even once.
        n->unscheduleAllSteps();
    });
    b = n->schedule([&](float) { ++second; });
    (void)b;
    w.frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(Scheduler, StepsScheduledDuringTheStepPhaseRunNextFrame) {
    World w;
    Node* n = w.run("A");
    std::vector<uint64_t> ran;
    // The one-shot runs in frame 1 and adds a step during it, so that step first runs in frame 2.
    n->scheduleOnce([&] { n->schedule([&](float) { ran.push_back(w.director.frameCount()); }); }, 0);
    w.frames(3);
    EXPECT_EQ(ran, (std::vector<uint64_t>{2, 3}));
}

TEST(Scheduler, StepsAndActionsWaitUntilTheSceneEnters) {
    World w;
    w.run("A");
    auto scene = Scene::create("B");
    Node* n = scene->addChild(std::make_unique<Node>());
    int steps = 0;
    n->schedule([&](float) { ++steps; });
    n->runAction(moveTo(0.1f, {10, 0}));
    w.frames(5);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(n->position().x, 0);
    w.director.replaceSceneWithFade(std::move(scene), 1.0f);
    // The 0.1 s move needs 6 frames, so it finishes while the 60-frame fade is still under way.
    w.frames(10);  // the new scene enters when its fade begins
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(n->position().x, 10);
}

TEST(Scheduler, PauseStopsActionsAndStepsButNotDrawing) {
    World w;
    Node* n = w.run("A");
    int steps = 0;
    n->schedule([&](float) { ++steps; });
    w.director.pause();
    w.frames(5);
    EXPECT_EQ(steps, 0);
    w.director.resume();
    w.frames(1);
    // The five paused frames are not made up after resuming.
    EXPECT_EQ(steps, 1);
}

}  // namespace
