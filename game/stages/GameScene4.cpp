#include "stages/GameScene4.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

namespace {
enum State : int { kBoxClosed = 0, kBoxHalfOpen = 1, kKeyTaken = 2, kDoorUnlocked = 3, kDoorOpen = 4, kFinished = 5 };
constexpr int kTagBox = 5, kTagHint = 6;
constexpr int kItemKey = 5;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorLeft,
    kOpenDoor,
    {.tag = kTagBox, .image = "d4_0.png", .position = {44, 286}, .anchor = {0, 0}},
    // A hand pointing at the first item slot, drawn over the footer.
    {.tag = kTagHint, .image = "d1_2.png", .position = {163, 63}, .z = 13, .shown = false, .scale = 0.6f},
};
}  // namespace

bool GameScene4::init() { return initStage(4, kRoom); }

bool GameScene4::stageTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location();
    if ((stageState == kBoxClosed || stageState == kBoxHalfOpen) && hits(kTagBox, p)) {
        openBox();
    } else if (inDoorZone(p)) {
        tapDoorWithKey();
    } else {
        tapItemBar(p);
    }
    return true;
}

void GameScene4::openBox() {
    if (stageState == kBoxClosed) {
        sprite(kTagBox)->setTexture("d4_1.png");
        stageState = kBoxHalfOpen;
        CommonFunction::playSound("se_ko");
        return;
    }
    sprite(kTagBox)->setTexture("d4_2.png");
    addGameItem(kItemKey, "item_key.png");
    engine::Node* hint = node(kTagHint);
    hint->setVisible(true);
    // From transparent, or the fade-in would have nothing to show.
    hint->setOpacity(0);
    hint->runAction(engine::fadeIn(0.5f));
    stageState = kKeyTaken;
}

void GameScene4::tapDoorWithKey() {
    if (selectedItem == kItemKey) {
        unlock(kDoorUnlocked);
        deleteGameItem(kItemKey);
        return;
    }
    tapDoorMarkingClear(kDoorUnlocked);
}

// The hint points at the key only while it waits in the bar unselected.
void GameScene4::tapItemBar(engine::Vec2 p) {
    checkTouchAddedGameItem(p);
    if (selectedItem == kItemKey) {
        node(kTagHint)->setVisible(false);
    } else if (stageState == kKeyTaken) {
        node(kTagHint)->setVisible(true);
    }
}

}  // namespace velmora
