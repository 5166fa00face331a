/*
 * Pressing the button starts an animation whose end sets the key falling; catching the key turns
 * it into an item, and a door tap with that item selected unlocks the door. The touch handler and
 * the frame step share m_isKeyFalling and the key's position.
 */
#include "stages/GameScene9.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kLocked = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagButton = 5, kTagHint = 6, kTagKey = 7;
constexpr int kItemKey = 5;
constexpr float kKeyDropPerFrame = 16;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    {.tag = kTagButton, .image = "d9_0.png", .position = {162, 180}, .scale = 0.1f},
    // z 0: the key falls behind the footer.
    {.tag = kTagKey, .image = "d18_0.png", .position = {160, GameScene9::keyStartY}, .shown = false},
    {.tag = kTagHint, .image = "d9_1.png", .position = {104, 140}, .anchor = {0, 0}, .shown = false},
    kOpenDoor,
};
}  // namespace

bool GameScene9::init() {
    if (!initStage(9, kRoom)) return false;
    schedule([this](float dt) { enterframeAction(dt); });
    return true;
}

bool GameScene9::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    const Vec2 key = node(kTagKey)->position();
    // The button's zone is 4.5 points left of its picture: its right edge does not answer.
    if (!m_isButtonPressed && p.y > 165 && p.y <= 195 && p.x > 145 && p.x <= 170) {
        pressButton();
    } else if (m_isKeyFalling && p.y >= 160 && p.y > key.y - 20 && p.y <= key.y + 20 && p.x > key.x - 25 &&
               p.x <= key.x + 25) {
        // Touches below y 160 miss, so 152 is the last height on the way down where the key can be
        // caught, by touches from 160 to 172; one step later, at 136, its reach ends at 156.
        catchKey();
    } else if (inDoorZone(p)) {
        if (selectedItem == kItemKey) unlockWithItem(kItemKey, kUnlocked);
        else tapDoor(kUnlocked);
    } else {
        checkTouchAddedGameItem(p);
    }
    return true;
}

void GameScene9::pressButton() {
    // Set before the animation and not cleared here, so a second tap during the 0.7 seconds until
    // the key starts cannot run the sequence again.
    m_isButtonPressed = true;
    node(kTagButton)->runAction(engine::sequence(engine::scaleTo(0.2f, 1.0f), engine::delay(0.5f),
                                                 engine::call([this] { startMoveKey(); })));
    CommonFunction::playSound("se_buon");
}

void GameScene9::startMoveKey() {
    m_isKeyFalling = true;
    node(kTagHint)->setVisible(true);
    node(kTagKey)->setVisible(true);
}

void GameScene9::catchKey() {
    m_isKeyFalling = false;
    node(kTagKey)->setVisible(false);
    addGameItem(kItemKey, "item_key.png");
}

void GameScene9::enterframeAction(float) {
    // The step stays scheduled and idles while no key falls. It ignores the elapsed time, so the
    // fall speed follows the frame rate.
    if (!m_isKeyFalling) return;
    engine::Node* key = node(kTagKey);
    float y = key->position().y - kKeyDropPerFrame;
    if (y < keyMinY) y = keyStartY;  // from 24 straight back to the top: one fall is 37 frames
    key->setPositionY(y);
}

}  // namespace velmora
