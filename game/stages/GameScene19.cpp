/*
 * Sends a key flying across the room when the switch is pressed, to be caught by a box placed in
 * the holder and then used on the door. Touches move the stage forward through stageState, while
 * the scheduled step moves the key and decides between a catch and a miss. m_isBoxPlaced links the
 * two: a touch sets it and the step reads it as the key reaches the holder. A miss puts the state
 * back to kSwitchOff, so the switch can be tried again.
 */
#include "stages/GameScene19.h"

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
// The order of the values matters: the step compares with > and <= to tell whether the key has
// been caught yet.
enum State : int { kSwitchOff = 0, kKeyFlying = 1, kKeyCaught = 2, kKeyTaken = 3, kUnlocked = 4, kDoorOpen = 5 };
constexpr int kTagSwitchOn = 2, kTagSwitchOff = 3, kTagBox = 5, kTagHolder = 6, kTagKey = 7;
constexpr int kItemBox = 5, kItemKey = 6;
constexpr float kCatchX = 90;   // where the key meets the holder
constexpr float kGoneX = -50;   // past the left edge

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorLeft,
    kOpenDoor,
    {.tag = kTagBox, .image = "d19_6.png", .position = {20, 204}, .anchor = {0, 0}},
    {.tag = kTagHolder, .image = "d19_8.png", .position = {16, 308}, .anchor = {0, 0}, .shown = false},
    {.tag = kTagSwitchOff, .image = "d2_2.png", .position = {210, 315}, .anchor = {0, 0}},
    {.tag = kTagSwitchOn, .image = "d2_1.png", .position = {210, 315}, .anchor = {0, 0}, .shown = false},
    {.tag = kTagKey, .image = "d18_0.png", .position = {1000, 346}, .shown = false, .rotation = 90},
};

bool inHolderZone(Vec2 p) { return p.x > 26 && p.x <= 66 && p.y > 328 && p.y <= 369; }
}  // namespace

bool GameScene19::init() {
    if (!initStage(19, kRoom)) return false;
    m_step = schedule([this](float dt) { enterframeActin(dt); });
    return true;
}

bool GameScene19::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    // The off switch's box is tested even while it is hidden.
    if (hits(kTagSwitchOff, p)) {
        // Once the key is in flight or caught, a touch on the switch is used up here and does not
        // reach the door or the items.
        if (stageState == kSwitchOff) pressSwitch();
    } else if (node(kTagBox)->isVisible() && hits(kTagBox, p)) {
        // The box can be placed only during kKeyFlying, before the key passes the holder, so a
        // placed box catches the key in that same flight.
        pickUpItem(kTagBox, kItemBox, "item_box.png");
    } else if (stageState == kKeyFlying && selectedItem == kItemBox && inHolderZone(p)) {
        sprite(kTagHolder)->setTexture("d19_7.png");
        deleteGameItem(kItemBox);
        m_isBoxPlaced = true;
        CommonFunction::playSound("se_ko");
    } else if (stageState == kKeyCaught && inHolderZone(p)) {
        node(kTagKey)->setVisible(false);
        addGameItem(kItemKey, "item_key.png");
        // Leaving kKeyCaught keeps a second tap on the holder from adding another key.
        stageState = kKeyTaken;
    } else if (inDoorZone(p)) {
        if (selectedItem == kItemKey) unlockWithKey();
        else tapDoorMarkingClear(kUnlocked);
    } else {
        checkTouchAddedGameItem(p);
    }
    return true;
}

void GameScene19::pressSwitch() {
    node(kTagSwitchOff)->setVisible(false);
    node(kTagSwitchOn)->setVisible(true);
    node(kTagHolder)->setVisible(true);
    m_isKeyFlying = true;
    engine::Node* key = node(kTagKey);
    key->setVisible(true);
    key->setPositionX(keyStartX);
    CommonFunction::playButtonSound();
    CommonFunction::playSound("se_pushu");
    stageState = kKeyFlying;
}

void GameScene19::unlockWithKey() {
    unlock(kUnlocked);
    deleteGameItem(kItemKey);
}

void GameScene19::enterframeActin(float) {
    // The catch itself does not remove the step; the next frame does so here.
    if (stageState > kKeyFlying) {
        unschedule(m_step);
        return;
    }
    if (!m_isKeyFlying) return;
    engine::Node* key = node(kTagKey);
    const float x = key->position().x - keyStepX;
    key->setPositionX(x);
    // The state test makes this run once per flight, since both branches leave kKeyFlying.
    if (stageState == kKeyFlying && x < kCatchX) {
        if (m_isBoxPlaced) {
            CommonFunction::playSound("se_zusa");
            m_isKeyFlying = false;
            sprite(kTagKey)->setTexture("d19_9.png");
            // At x = 40 and its unchanged height of 346, the caught key lies inside inHolderZone,
            // where the next tap collects it.
            key->setPositionX(40);
            stageState = kKeyCaught;
        } else {
            // Nothing to catch it: the holder goes and the key flies on.
            node(kTagHolder)->setVisible(false);
            // The key still flies from here to x = -50, and a press in that stretch starts it
            // again from keyStartX.
            stageState = kSwitchOff;
        }
    }
    if (stageState <= kKeyFlying && key->position().x < kGoneX) {
        node(kTagSwitchOff)->setVisible(true);
        node(kTagSwitchOn)->setVisible(false);
        key->setVisible(false);
        m_isKeyFlying = false;
    }
}

}  // namespace velmora
