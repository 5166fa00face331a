/*
 * Runs a drag puzzle in two legs. stageTouchBegan claims one finger on the wall's handle,
 * touchMoved slides the wall with it, and touchEnded or touchCancelled gives up the claim. The
 * left end brings the door out, and x 0 after that unlocks it; from then on touchMoved does
 * nothing and new touches are tested against the door zone.
 */
#include "stages/GameScene34.h"

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kCovered = 0, kDoorOnWall = 1, kUnlocked = 2, kDoorOpen = 3 };
constexpr float kDoorOnWallX = 160;  // the door rides on the wall at this distance from its left edge

constexpr Piece kRoom[] = {
    kBackdrop,
    {.tag = GameScene34::kTagWall, .image = "d8_0.png", .position = {0, 233}, .anchor = {0, 0}},
    {.tag = GameScene34::kTagClosedDoor, .image = "d1_0.png", .position = {kDoorOnWallX, 233}, .anchor = {0.5f, 0},
     .z = 2, .shown = false},
    kOpenDoor.withZ(2),
};
}  // namespace

bool GameScene34::init() { return initStage(34, kRoom); }

bool GameScene34::stageTouchBegan(const engine::Touch& touch) {
    if (m_dragTouchId != kNoTouch) return true;
    const Vec2 p = touch.location();
    if (stageState >= kUnlocked) {
        if (inDoorZone(p)) tapDoor(kUnlocked);
        return true;
    }
    const float wx = node(kTagWall)->position().x;
    // The handle moves with the wall: at wall x -275 it spans screen x 5 to 45, so it can still be
    // gripped for the way back.
    if (p.y > 300 && p.y <= 350 && p.x > wx + 280 && p.x <= wx + 320) {  // the handle
        m_dragTouchId = touch.id();
        m_grabOffsetX = static_cast<int>(p.x - wx);
    } else if (stageState == kDoorOnWall && hits(kTagClosedDoor, p)) {
        CommonFunction::playSound("se_don");
    }
    return true;
}

void GameScene34::touchMoved(const engine::Touch& touch) {
    if (stageState > kDoorOnWall || touch.id() != m_dragTouchId) return;
    float x = touch.location().x - static_cast<float>(m_grabOffsetX);
    // The clamp stores exactly 0, which the x == 0 test below needs: finger x 310 with offset 300
    // gives 10, cut to 0.
    if (x <= kWallLeftX) x = kWallLeftX;
    else if (x >= 0) x = 0;
    if (stageState == kCovered && static_cast<double>(x) < -274.9) {
        stageState = kDoorOnWall;
        node(kTagClosedDoor)->setVisible(true);
        CommonFunction::playButtonSound();
    } else if (stageState == kDoorOnWall && x == 0) {
        unlock(kUnlocked);
    }
    // Also runs on the move that unlocks, leaving the door at 0 + 160; later moves return early.
    node(kTagWall)->setPositionX(x);
    node(kTagClosedDoor)->setPositionX(x + kDoorOnWallX);
}

void GameScene34::touchEnded(const engine::Touch& touch) {
    if (touch.id() != m_dragTouchId) return;
    m_dragTouchId = kNoTouch;
}

void GameScene34::touchCancelled(const engine::Touch&) { m_dragTouchId = kNoTouch; }

}  // namespace velmora
