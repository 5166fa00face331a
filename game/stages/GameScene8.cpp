#include "stages/GameScene8.h"

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kCovered = 0, kPulledAway = 1, kDoorOpen = 2 };
constexpr int kTagPanel = 5;
constexpr float kPulledAwayX = -275;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    {.tag = kTagPanel, .image = "d8_0.png", .position = {0, 233}, .anchor = {0, 0}},
};
}  // namespace

bool GameScene8::init() { return initStage(8, kRoom); }

bool GameScene8::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    const float b = node(kTagPanel)->position().x;
    if (stageState != kCovered) {
        if (inDoorZone(p)) tapDoor(kPulledAway);
    } else if (p.y > 300 && p.y <= 350 && p.x > b + 280 && p.x <= b + 320) {  // the handle
        if (m_dragTouchId == kNoTouch) m_dragTouchId = touch.id();
    } else if (atDoorHeight(p) && p.x > b + 320 && p.x <= 220) {
        tapDoor(kPulledAway);  // a knock, on the part of the door the panel no longer covers
    }
    return true;
}

void GameScene8::touchMoved(const engine::Touch& touch) {
    if (stageState != kCovered || touch.id() != m_dragTouchId) return;
    // The panel follows the finger itself, not the distance from where it was
    // grabbed, so it jumps under the finger on the first move.
    float x = touch.location().x - 300;
    if (x > 0) {
        x = 0;
    } else if (x < kPulledAwayX) {
        unlock(kPulledAway);
        x = kPulledAwayX;
    }
    node(kTagPanel)->setPositionX(x);
}

void GameScene8::touchEnded(const engine::Touch& touch) {
    if (touch.id() == m_dragTouchId) m_dragTouchId = kNoTouch;
}

void GameScene8::touchCancelled(const engine::Touch&) { m_dragTouchId = kNoTouch; }

}  // namespace velmora
