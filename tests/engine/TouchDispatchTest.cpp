/*
 * Feeds touches into a small running scene and compares the log its layers write with the exact
 * order expected. Touches are queued by touch() and delivered when frames() runs, so each test
 * queues first, runs a frame and then reads the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineWorld.h"

// Who gets a touch: menus, single-touch layers, touch-set layers.
namespace {

using namespace engine;
using namespace enginetest;

TEST(TouchDispatch, MenusAnswerBeforeLayersAndSwallowWhatTheyClaim) {
    World w;
    ProbeLayer* layer = w.run("A");
    int pressed = 0;
    auto menu = Menu::create();
    auto normal = Sprite::create("button.png");  // placeholder: 16 x 16 points
    auto item = MenuItem::create(std::move(normal), nullptr, nullptr, [&](MenuItem*) { ++pressed; });
    // With this anchor the button spans 100 to 116 both ways: touch 0 at 105 hits it, touch 1 at
    // 200 misses and goes on to the layer.
    item->setAnchorPoint({0, 0});
    item->setPosition({100, 100});
    menu->addItem(std::move(item));
    layer->addChild(std::move(menu));
    w.touch(TouchPhase::Began, {{0, {105, 105}}});
    w.touch(TouchPhase::Ended, {{0, {105, 105}}});
    w.touch(TouchPhase::Began, {{1, {200, 200}}});
    w.touch(TouchPhase::Ended, {{1, {200, 200}}});
    w.frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"A enter", "A finished", "A began 1", "A ended 1"}));
}

TEST(TouchDispatch, AClaimedTouchComesBackToItsHandlerOnly) {
    World w;
    w.run("A");
    auto* second = w.director.runningScene()->addChild(std::make_unique<ProbeLayer>(&w.log, "B"));
    second->setTouchEnabled(true);
    // Drops what the layers logged on entering.
    w.log.clear();
    w.touch(TouchPhase::Began, {{3, {10, 10}}});
    w.touch(TouchPhase::Moved, {{3, {20, 10}}});
    w.touch(TouchPhase::Ended, {{3, {20, 10}}});
    w.frames(1);
    // B can take touches too, but A claimed this one, so B is not even asked.
    EXPECT_EQ(w.log, (std::vector<std::string>{"A began 3", "A moved 3", "A ended 3"}));
}

TEST(TouchDispatch, SetLayersGetWhatNoSingleHandlerSwallowed) {
    World w;
    w.run("A", TouchMode::Set);
    auto* single = w.director.runningScene()->addChild(std::make_unique<ProbeLayer>(&w.log, "S", false));
    single->setTouchEnabled(true);
    w.log.clear();
    w.touch(TouchPhase::Began, {{1, {10, 10}}, {2, {50, 50}}});
    w.touch(TouchPhase::Moved, {{1, {12, 10}}});
    w.frames(1);
    // One event with two fingers is one set; S declined both.
    EXPECT_EQ(w.log, (std::vector<std::string>{"S began 1", "S began 2", "A set began 2", "A set moved 1"}));
}

TEST(TouchDispatch, TwoMovesQueuedInOneFrameAreTwoEvents) {
    World w;
    w.run("A");
    w.touch(TouchPhase::Began, {{0, {10, 10}}});
    w.touch(TouchPhase::Moved, {{0, {11, 10}}});
    w.touch(TouchPhase::Moved, {{0, {12, 10}}});
    // Clearing here loses no touch, as none has been delivered yet.
    w.log.clear();
    w.frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"A began 0", "A moved 0", "A moved 0"}));
}

}  // namespace
