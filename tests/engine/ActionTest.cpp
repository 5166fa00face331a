/*
 * Runs the engine's actions on a node of a live scene and checks, after a counted number of
 * frames, where the node stands, which callbacks ran and how many actions are left. Each test
 * builds its own Stage, so no scheduler state passes between tests. Time moves only through
 * frames(), which makes every duration a frame count: seconds times 60.
 */
#include <gtest/gtest.h>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

// A running scene with one node to act on.
struct Stage {
    Director director{"/nonexistent"};
    // Borrowed: the scene owns the node and is itself handed to the director, so the pointer is
    // good only while that scene lives.
    Node* node = nullptr;
    Stage() {
        auto scene = Scene::create("Test");
        node = scene->addChild(std::make_unique<Node>());
        director.runWithScene(std::move(scene));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director.mainLoop(kDt);
    }
    // The node's actions still to run.
    size_t actionsLeft() { return director.scheduler().actionCount(node); }
};

TEST(Actions, SequenceHandsLeftoverTimeOnSoTheTimelineAddsUp) {
    Stage s;
    std::vector<int> calls;
    s.node->runAction(sequence(call([&] { calls.push_back(s.director.frameCount()); }), delay(0.3f),
                               call([&] { calls.push_back(s.director.frameCount()); }), delay(0.6f),
                               call([&] { calls.push_back(s.director.frameCount()); })));
    s.frames(60);
    // 0.3 s is 18 frames and 0.9 s is 54; float steps may land one frame late.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], 1);
    // The first call runs in frame 1, so 18 and 54 frames on give 19 and 55.
    EXPECT_NEAR(calls[1], 19, 1);
    EXPECT_NEAR(calls[2], 55, 1);
}

TEST(Actions, ZeroDurationEndsOnItsFirstStep) {
    Stage s;
    s.node->setOpacity(0);
    s.node->runAction(fadeIn(0));
    s.frames(1);
    EXPECT_EQ(s.node->opacity(), 255);
    EXPECT_EQ(s.actionsLeft(), 0u);
}

TEST(Actions, FadesMovesScalesAndRotationsAreLinear) {
    Stage s;
    s.node->setOpacity(0);
    s.node->setPosition({0, 0});
    s.node->runAction(spawn(fadeIn(1.0f), moveTo(1.0f, {60, -30}), scaleTo(1.0f, 3.0f, 0.0f), rotateTo(1.0f, 90)));
    s.frames(30);
    // Half of 255 is 127.5, so the tolerance accepts rounding either way.
    EXPECT_NEAR(s.node->opacity(), 127, 1);
    EXPECT_NEAR(s.node->position().x, 30, 0.01);
    EXPECT_NEAR(s.node->position().y, -15, 0.01);
    EXPECT_NEAR(s.node->scaleX(), 2, 0.01);
    EXPECT_NEAR(s.node->scaleY(), 0.5, 0.01);
    EXPECT_NEAR(s.node->rotation(), 45, 0.01);
    // Frame 61 is one to spare, in case sixty float steps sum to just under 1 s. The end values
    // are compared exactly, so the last step must land on the target.
    s.frames(31);
    EXPECT_EQ(s.node->opacity(), 255);
    EXPECT_EQ(s.node->position(), (Vec2{60, -30}));
    EXPECT_EQ(s.node->rotation(), 90);
    EXPECT_EQ(s.actionsLeft(), 0u);
}

TEST(Actions, FadeOutEndsAtZero) {
    Stage s;
    s.node->runAction(fadeOut(0.3f));
    s.frames(20);
    EXPECT_EQ(s.node->opacity(), 0);
}

TEST(Actions, RepeatRunsTheBodyNTimesThenRests) {
    Stage s;
    int count = 0;
    s.node->setPosition({115, 185});
    // One pass takes 0.7 s, 42 frames, so three end near frame 126. A fourth would end near 168,
    // within the 200 run, and show in the count.
    s.node->runAction(repeat(sequence(moveTo(0.2f, {110, 190}), moveTo(0.5f, {115, 185}), call([&] { ++count; })), 3));
    s.frames(200);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(s.node->position(), (Vec2{115, 185}));
    EXPECT_EQ(s.actionsLeft(), 0u);
}

TEST(Actions, SpawnEndsWithTheLongestChild) {
    Stage s;
    bool after = false;
    s.node->runAction(sequence(spawn(delay(0.1f), delay(0.5f)), call([&] { after = true; })));
    // 20 frames are 0.33 s, past the short child only; 32 are 0.53 s, past both.
    s.frames(20);
    EXPECT_FALSE(after);
    s.frames(12);
    EXPECT_TRUE(after);
}

TEST(Actions, StopAllStopsEveryActionOnThatNodeOnly) {
    Stage s;
    Node* other = s.director.runningScene()->addChild(std::make_unique<Node>());
    s.node->runAction(moveTo(1, {100, 0}));
    s.node->runAction(fadeOut(1));
    other->runAction(moveTo(1, {100, 0}));
    s.frames(10);
    s.node->stopAllActions();
    const Vec2 held = s.node->position();
    s.frames(10);
    EXPECT_EQ(s.node->position(), held);
    EXPECT_GT(other->position().x, held.x);
}

TEST(Actions, ACallbackMayStopItsOwnNodesActions) {
    Stage s;
    // The delay keeps the sequence unfinished, so only the stop can bring the count to zero within
    // three frames.
    s.node->runAction(sequence(call([&] { s.node->stopAllActions(); }), delay(1)));
    s.frames(3);  // must not touch the destroyed sequence (sanitizers watch this)
    EXPECT_EQ(s.actionsLeft(), 0u);
}

}  // namespace
