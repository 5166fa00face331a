#include "stages/GameScene44.h"

#include <cmath>

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kPinching = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagDoor = 5;

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d44.png", .position = {160, 323}, .z = 1},  // the outline of the full-size door
    {.tag = kTagDoor, .image = "d1_0.png", .position = {160, 323}, .z = 2, .scale = GameScene44::startScale},
    kOpenDoor.withZ(2),
};
}  // namespace

bool GameScene44::init() { return initStage(44, kRoom); }

bool GameScene44::stageTouchBegan(const engine::Touch& touch) {
    if (stageState == kPinching) {
        if (m_firstTouchDown && m_secondTouchDown) return true;  // a third finger
        if (!m_firstTouchDown) {
            m_firstTouchDown = true;
            m_firstTouchPoint = touch.location();
            m_firstTouchId = touch.id();
        } else {
            m_secondTouchDown = true;
            m_secondTouchPoint = touch.location();
            m_secondTouchId = touch.id();
        }
        // Every pinch starts from where the door is now: lifting a finger
        // and putting it down again never makes the door jump.
        if (m_firstTouchDown && m_secondTouchDown) {
            m_pinchStartScale = node(kTagDoor)->scale();
            m_pinchStartDistance = CommonFunction::getDistance(m_firstTouchPoint, m_secondTouchPoint);
        }
        return true;
    }
    if (inDoorZone(touch.location())) tapDoor(kUnlocked);
    return true;
}

void GameScene44::touchMoved(const engine::Touch& touch) {
    if (stageState != kPinching) return;
    // A lone finger is still followed, so that the pinch its partner starts
    // measures from where it really is and the door does not jump.
    if (m_firstTouchDown && touch.id() == m_firstTouchId) m_firstTouchPoint = touch.location();
    else if (m_secondTouchDown && touch.id() == m_secondTouchId) m_secondTouchPoint = touch.location();
    else return;  // a third finger
    if (!m_firstTouchDown || !m_secondTouchDown) return;
    const float spread = CommonFunction::getDistance(m_firstTouchPoint, m_secondTouchPoint) - m_pinchStartDistance;
    float s = static_cast<float>(spread * scalePerPoint + m_pinchStartScale);
    if (s <= 0) s = 0;
    else if (s >= 1) s = 1;
    node(kTagDoor)->setScale(s);
    if (s >= 1) {
        unlock(kUnlocked);
    }
}

void GameScene44::touchEnded(const engine::Touch& touch) {
    if (m_firstTouchDown && touch.id() == m_firstTouchId) {
        m_firstTouchDown = false;
        m_firstTouchId = kNoTouch;
    } else if (m_secondTouchDown && touch.id() == m_secondTouchId) {
        m_secondTouchDown = false;
        m_secondTouchId = kNoTouch;
    }
}

void GameScene44::touchCancelled(const engine::Touch&) {
    m_firstTouchDown = m_secondTouchDown = false;
    m_firstTouchId = m_secondTouchId = kNoTouch;
}

}  // namespace velmora
