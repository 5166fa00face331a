#include "stages/GameScene15.h"

#include <algorithm>

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kShutterDown = 0, kDoorOpen = 1, kFinished = 2 };
// Both parts of the shutter share one bottom edge; the right part's box is the handle.
constexpr int kTagShutter = 5, kTagShutterLeft = 6;
constexpr float kDropKnockHeight = 10;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorLeft,
    kOpenDoor,
    {.tag = kTagShutterLeft, .image = "d15_2.png", .position = {0, 233}, .anchor = {0, 0}},
    {.tag = kTagShutter, .image = "d15_1.png", .position = {130, 233}, .anchor = {0, 0}},
    {.image = "d15_0.png", .position = {0, 512}, .anchor = {0, 0}},  // the roller, seen on tall screens
};
}  // namespace

bool GameScene15::init() {
    if (!initStage(15, kRoom)) return false;
    isMultiTouch = true;  // one finger holds the shutter while another taps
    return true;
}

void GameScene15::stageTouchesBegan(const engine::TouchSet& touches) {
    const float shutterY = node(kTagShutter)->position().y;  // as the set began
    for (const engine::Touch& t : touches) {
        if (isLocked) return;  // the door began to open part-way through the set
        beginTouch(t, shutterY);
    }
}

void GameScene15::beginTouch(const engine::Touch& touch, float shutterY) {
    const Vec2 p = touch.location();
    if (hits(kTagShutter, p)) {
        if (!m_isHoldingShutter) {
            m_isHoldingShutter = true;
            m_shutterTouchId = touch.id();
        }
    } else if (p.y < shutterY && inDoorZone(p)) {
        if (stageState == kShutterDown && shutterY < m_shutterOpenY) {
            CommonFunction::playSound("se_don");  // not held high enough: the door is out of reach
            return;
        }
        if (stageState == kShutterDown) m_shutterRestY = m_shutterOpenY;  // the shutter stays up from now on
        tapDoorMarkingClear(kShutterDown);
    }
}

void GameScene15::touchesMoved(const engine::TouchSet& touches) {
    if (stageState > kDoorOpen || !m_isHoldingShutter) return;
    for (const engine::Touch& t : touches)
        if (t.id() == m_shutterTouchId) setShutterY(std::max(m_shutterRestY, std::min(t.location().y, m_shutterMaxY)));
}

void GameScene15::touchesEnded(const engine::TouchSet& touches) {
    if (stageState > kDoorOpen || !m_isHoldingShutter) return;
    for (const engine::Touch& t : touches) {
        if (t.id() != m_shutterTouchId) continue;
        if (node(kTagShutter)->position().y - m_shutterRestY > kDropKnockHeight) CommonFunction::playSound("se_don");
        releaseShutter();
        return;
    }
}

void GameScene15::touchesCancelled(const engine::TouchSet&) {
    if (stageState > kDoorOpen) return;
    releaseShutter();
}

void GameScene15::setShutterY(float y) {
    node(kTagShutter)->setPositionY(y);
    node(kTagShutterLeft)->setPositionY(y);
}

void GameScene15::releaseShutter() {
    setShutterY(m_shutterRestY);
    m_isHoldingShutter = false;
    m_shutterTouchId = kNoTouch;
}

}  // namespace velmora
