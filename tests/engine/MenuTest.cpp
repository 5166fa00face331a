/*
 * Plays finger touches onto a menu of two buttons and checks which button shows as pressed and
 * whose callback ran. Each test builds a fresh MenuWorld, sends touch phases and steps frames
 * before it looks at isSelected() or the counters a and b. The layer that holds the menu logs the
 * touches that get to it, so the log tells whether the menu let one through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineWorld.h"

// Buttons: press, move off and on, release, cancel.
namespace {

using namespace engine;
using namespace enginetest;

// The menu and item pointers are borrowed: the node tree owns what they point at. The callbacks
// capture this, so a MenuWorld has to stay where it was built.
struct MenuWorld : World {
    Menu* menu = nullptr;
    MenuItem* item = nullptr;
    MenuItem* other = nullptr;
    int a = 0, b = 0;
    MenuWorld() {
        ProbeLayer* layer = run("A", TouchMode::Single, false);
        auto m = Menu::create();
        item = m->addItem(MenuItem::create(Sprite::create("a.png"), Sprite::create("a.png"), nullptr,
                                           [this](MenuItem*) { ++a; }));
        item->setAnchorPoint({0, 0});
        item->setPosition({0, 0});  // 0-16 x 0-16 (placeholder)
        other = m->addItem(MenuItem::create(Sprite::create("a.png"), nullptr, nullptr, [this](MenuItem*) { ++b; }));
        other->setAnchorPoint({0, 0});
        // The same 16 x 16 picture again, so this item covers x 50 to 66: x = 55 hits it, while x
        // = 30 falls in the gap between the two.
        other->setPosition({50, 0});
        menu = layer->addChild(std::move(m));
        // Drops what the setup logged, so a test can compare the whole log with its own touches.
        log.clear();
    }
};

TEST(MenuItems, PressOnBeginRunOnEndOverTheItem) {
    MenuWorld w;
    w.touch(TouchPhase::Began, {{0, {5, 5}}});
    w.frames(1);
    EXPECT_TRUE(w.item->isSelected());
    EXPECT_EQ(w.a, 0);
    w.touch(TouchPhase::Ended, {{0, {6, 6}}});
    w.frames(1);
    EXPECT_FALSE(w.item->isSelected());
    EXPECT_EQ(w.a, 1);
}

TEST(MenuItems, LeavingUnpressesMovingOntoAnotherPressesThat) {
    MenuWorld w;
    w.touch(TouchPhase::Began, {{0, {5, 5}}});
    w.touch(TouchPhase::Moved, {{0, {30, 5}}});
    w.frames(1);
    EXPECT_FALSE(w.item->isSelected());
    w.touch(TouchPhase::Moved, {{0, {55, 5}}});
    w.frames(1);
    EXPECT_TRUE(w.other->isSelected());
    w.touch(TouchPhase::Ended, {{0, {55, 5}}});
    w.frames(1);
    // The item under the finger at the end decides, not the one where the touch began.
    EXPECT_EQ(w.a, 0);
    EXPECT_EQ(w.b, 1);
}

// A pressed item taken out of the menu is forgotten at once: the finger's
// later moves and end never reach it (it is gone after the frame), and the
// menu answers for the items that are left.
TEST(MenuItems, APressedItemThatLeavesIsForgotten) {
    struct Case {
        const char* why;
        Vec2 moveTo;
        int a, b;  // the callbacks run when the finger lifts there
        // Checked after the move and before the lift; once the finger is up nothing may stay
        // pressed.
        bool otherPressed;
    } cases[] = {
        {"lifted where the item was", {6, 6}, 0, 0, false},
        {"moved onto the other item and lifted there", {55, 5}, 0, 1, true},
        {"moved off everything", {30, 30}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MenuWorld w;
        w.touch(TouchPhase::Began, {{0, {5, 5}}});
        w.frames(1);
        ASSERT_TRUE(w.item->isSelected());
        w.item->removeFromParent();
        // The pointer would dangle after the next frames, so it is cleared here.
        w.item = nullptr;
        w.frames(2);  // the removed item is destroyed after its frame
        w.touch(TouchPhase::Moved, {{0, c.moveTo}});
        w.frames(1);
        EXPECT_EQ(w.other->isSelected(), c.otherPressed);
        w.touch(TouchPhase::Ended, {{0, c.moveTo}});
        w.frames(1);
        EXPECT_EQ(w.a, c.a);
        EXPECT_EQ(w.b, c.b);
        EXPECT_FALSE(w.other->isSelected());
    }
}

TEST(MenuItems, CancelRunsNothing) {
    MenuWorld w;
    w.touch(TouchPhase::Began, {{0, {5, 5}}});
    w.touch(TouchPhase::Cancelled, {{0, {5, 5}}});
    w.frames(1);
    EXPECT_EQ(w.a, 0);
    EXPECT_FALSE(w.item->isSelected());
}

TEST(MenuItems, DisabledOrHiddenMenusAndHiddenAncestorsLetTouchesThrough) {
    struct Case {
        const char* why;
        // Runs on a finished world, so each case differs from a working menu in one setting only.
        void (*setup)(MenuWorld&);
    } cases[] = {
        {"menu disabled", [](MenuWorld& w) { w.menu->setEnabled(false); }},
        {"menu hidden", [](MenuWorld& w) { w.menu->setVisible(false); }},
        {"layer hidden", [](MenuWorld& w) { w.menu->parent()->setVisible(false); }},
        {"item disabled", [](MenuWorld& w) { w.item->setEnabled(false); }},
        {"item hidden", [](MenuWorld& w) { w.item->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MenuWorld w;
        c.setup(w);
        w.touch(TouchPhase::Began, {{0, {5, 5}}});
        w.touch(TouchPhase::Ended, {{0, {5, 5}}});
        w.frames(1);
        EXPECT_EQ(w.a, 0);
        EXPECT_EQ(w.log, (std::vector<std::string>{"A began 0"}));  // the layer had its turn
    }
}

TEST(MenuItems, OpacityPassesToItemsAndTheirImages) {
    MenuWorld w;
    w.menu->setOpacity(0);
    w.menu->runAction(fadeIn(0.3f));
    // 30 frames of 1/60 s are 0.5 s, well past the 0.3 s fade. Starting from opacity 0 makes the
    // fade itself responsible for the final 255.
    w.frames(30);
    EXPECT_EQ(w.item->opacity(), 255);
    for (const auto& c : w.item->children()) EXPECT_EQ(c->opacity(), 255);
}

}  // namespace
