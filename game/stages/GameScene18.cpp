#include "stages/GameScene18.h"

#include <cmath>

#include "common/CommonFunction.h"
#include "engine/Action.h"
#include "stage/SunkDoor.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kLocked = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagKey = 6;
constexpr int kItemKey = 5;
// Measured between two consecutive touch events, so only a quick flick is
// long enough; a slow drag of any length never is.
constexpr float kFlickLength = 25;
constexpr float kFlickMaxSideways = 14;

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d18_2.png", .position = {160, 405}},  // the hint, hidden by the risen door
    kSunkDoor,
    kFloorStrip,
    kOpenDoor,
    {.tag = kTagKey, .image = "d18_0.png", .position = {51, 570}, .anchor = {0, 0}, .shown = false},  // above the screen
};

// The landed key's pick-up zone, lower left of where it lies.
bool onLandedKey(Vec2 p) { return p.y > 170 && p.y <= 200 && p.x > 40 && p.x <= 80; }
}  // namespace

bool GameScene18::init() { return initStage(18, kRoom); }

bool GameScene18::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    m_lastTouch = p;
    if (m_isKeyLanded && node(kTagKey)->isVisible() && onLandedKey(p)) {
        node(kTagKey)->setVisible(false);
        addGameItem(kItemKey, "item_key.png");
    } else if (m_isDoorUp && inDoorZone(p)) {
        if (selectedItem == kItemKey) unlockWithItem(kItemKey, kUnlocked);
        else tapDoor(kUnlocked);
    } else {
        checkTouchAddedGameItem(p);  // the sunk door does not even knock
    }
    return true;
}

void GameScene18::touchMoved(const engine::Touch& touch) {
    if (stageState != kLocked) return;
    const Vec2 p = touch.location();
    const float dx = std::fabs(std::trunc(p.x - m_lastTouch.x));  // whole points, toward zero
    const float dy = p.y - m_lastTouch.y;
    if (!m_isDoorRaising && dy > kFlickLength && dx <= kFlickMaxSideways) {
        m_isDoorRaising = true;
        CommonFunction::playLoopSound("se_zuu");
        node(kTagSunkDoor)->runAction(
            engine::sequence(engine::moveTo(0.8f, {160, kRisenDoorY}), engine::call([this] { appearedDoor(); })));
    } else if (!m_isKeyDropped && dy < -kFlickLength && dx <= kFlickMaxSideways) {
        m_isKeyDropped = true;
        engine::Node* key = node(kTagKey);
        key->setVisible(true);
        key->runAction(engine::sequence(engine::moveTo(0.3f, {key->position().x, m_keyRestY + 3}),
                                        engine::call([this] { appearedKey(); })));
    }
    m_lastTouch = p;
}

// The last stretch of a flick, up to where the finger leaves, counts too.
void GameScene18::touchEnded(const engine::Touch& touch) { touchMoved(touch); }

void GameScene18::appearedDoor() {
    CommonFunction::stopSounds();
    m_isDoorUp = true;
}

void GameScene18::appearedKey() {
    CommonFunction::playSound("se_zusa");
    sprite(kTagKey)->setTexture("d18_1.png");
    node(kTagKey)->setPosition({51, m_keyRestY});
    m_isKeyLanded = true;
}

}  // namespace velmora
