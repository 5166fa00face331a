/*
 * Steps a director frame by frame to pin down when a requested scene becomes the running one. Each
 * test builds its own World, runs a first scene, asks for a replacement and then counts frames,
 * because a request takes effect only as frames pass. The frame counts assume 60 frames a second,
 * so they must change together with the fade lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineWorld.h"

// Scene replacement, plain and through the fade.
namespace {

using namespace engine;
using namespace enginetest;

TEST(Transitions, FadeOrderTimingAndNoInputWhileItRuns) {
    World w;
    w.run("Old");
    w.log.clear();
    auto next = Scene::create("New");
    next->addChild(std::make_unique<ProbeLayer>(&w.log, "New"))->setTouchEnabled(true);
    w.director.replaceSceneWithFade(std::move(next), 1.0f);
    EXPECT_EQ(w.sink.lines.back(), "fade 1 New");
    w.frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"New enter"}));  // enters when the fade begins
    w.touch(TouchPhase::Began, {{0, {10, 10}}});
    w.director.queueBackKey();
    w.frames(57);
    EXPECT_TRUE(w.director.isInTransition());
    EXPECT_EQ(w.log.size(), 1u) << "input reached a scene during the fade";
    // 1 + 57 + 3 = 61 frames, just past the 60 of a 1 s fade; at 58 it still had to be running.
    w.frames(3);
    EXPECT_FALSE(w.director.isInTransition());
    EXPECT_EQ(w.log, (std::vector<std::string>{"New enter", "Old exit", "New finished"}));
    EXPECT_EQ(w.sink.lines.back(), "scene New");
    EXPECT_EQ(w.director.runningScene()->name(), "New");
}

TEST(Transitions, TheCoverIsBlackAtTheMidpoint) {
    World w;
    w.run("Old");
    w.director.replaceSceneWithFade(Scene::create("New"), 1.0f);
    w.frames(30);
    const auto& quads = w.director.drawList().quads;
    ASSERT_FALSE(quads.empty());
    // The last quad is drawn over the others, and without a texture it is a plain fill.
    EXPECT_EQ(quads.back().texture, nullptr);
    EXPECT_NEAR(quads.back().a, 1.0f, 0.05f);
}

TEST(Transitions, AReplaceDuringAFadeWaitsForItsEnd) {
    World w;
    w.run("Old");
    w.director.replaceSceneWithFade(Scene::create("Mid"), 0.2f);
    w.frames(2);
    w.director.replaceScene(Scene::create("Last"));
    w.frames(10);  // 12 frames: the 0.2 s fade has just ended
    EXPECT_EQ(w.director.runningScene()->name(), "Mid");
    w.frames(1);
    EXPECT_EQ(w.director.runningScene()->name(), "Last");
}

TEST(Transitions, AButtonMayReplaceTheSceneItLivesIn) {
    World w;
    ProbeLayer* layer = w.run("A");
    auto menu = Menu::create();
    // Scene A owns this item through its layer and menu, so freeing A inside the callback would
    // destroy the callable while it runs.
    auto item = MenuItem::create(Sprite::create("b.png"), nullptr, nullptr, [&](MenuItem*) {
        w.director.replaceScene(Scene::create("B"));
        w.director.replaceScene(Scene::create("C"));  // the last request wins
    });
    item->setAnchorPoint({0, 0});
    item->setPosition({0, 0});
    menu->addItem(std::move(item));
    layer->addChild(std::move(menu));
    w.touch(TouchPhase::Began, {{0, {5, 5}}});
    w.touch(TouchPhase::Ended, {{0, {5, 5}}});
    w.frames(2);
    EXPECT_EQ(w.director.runningScene()->name(), "C");
}

}  // namespace
