/*
 * Tracks which lamp a finger is holding and unlocks the door when the other lamp is touched
 * meanwhile. Each new touch goes through beginTouch, which either records a hold with its touch
 * id, solves the lamps or tries the door. Moves and lifts are matched against that id, so other
 * fingers cannot end the hold. Being lit and being held are separate: a released lamp keeps its
 * lit picture but no longer counts towards the solution.
 */
#include "stages/GameScene12.h"

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kLamps = 0, kUnlocked = 1, kDoorOpen = 2, kFinished = 3 };
constexpr int kTagRightLamp = 5, kTagLeftLamp = 6;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorLeft,
    kOpenDoor,
    {.tag = kTagRightLamp, .image = "d2_2.png", .position = {240, 340}},
    {.tag = kTagLeftLamp, .image = "d7_2.png", .position = {80, 340}},
};
}  // namespace

bool GameScene12::init() {
    if (!initStage(12, kRoom)) return false;
    isMultiTouch = true;  // two fingers on the lamps at once
    return true;
}

void GameScene12::stageTouchesBegan(const engine::TouchSet& touches) {
    // Two fingers landing together may arrive in one set. The first touch records its hold and the
    // second finds it, so the order of the two does not matter.
    for (const engine::Touch& t : touches) {
        if (isLocked) return;  // the door began to open part-way through the set
        beginTouch(t);
    }
}

// The right lamp's box reaches the door zone's edge at x = 220; it wins there
// until the lamps are solved.
void GameScene12::beginTouch(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState == kLamps && hits(kTagRightLamp, p)) {
        // A hold is recorded only while the other lamp is free, so the two held flags are never
        // true together. A second finger on the lamp already held changes nothing, and the first
        // finger's id stays.
        if (m_leftLampHeld) {
            lightBothLamps();
        } else if (!m_rightLampHeld) {
            m_rightLampHeld = true;
            m_rightLampTouchId = touch.id();
            showLamps(true, false);
            CommonFunction::playButtonSound();
        }
    } else if (stageState == kLamps && hits(kTagLeftLamp, p)) {
        if (m_rightLampHeld) {
            lightBothLamps();
        } else if (!m_leftLampHeld) {
            m_leftLampHeld = true;
            m_leftLampTouchId = touch.id();
            showLamps(false, true);
            CommonFunction::playButtonSound();
        }
    } else if (inDoorZone(p)) {
        tapDoorMarkingClear(kUnlocked);
    }
}

void GameScene12::touchesMoved(const engine::TouchSet& touches) {
    // Sliding off a lamp lets go of it; the lamp stays as it is.
    for (const engine::Touch& t : touches) {
        if (m_rightLampHeld && t.id() == m_rightLampTouchId && !hits(kTagRightLamp, t.location())) releaseRightLamp();
        else if (m_leftLampHeld && t.id() == m_leftLampTouchId && !hits(kTagLeftLamp, t.location())) releaseLeftLamp();
    }
}

void GameScene12::touchesEnded(const engine::TouchSet& touches) {
    for (const engine::Touch& t : touches) {
        if (m_rightLampHeld && t.id() == m_rightLampTouchId) releaseRightLamp();
        else if (m_leftLampHeld && t.id() == m_leftLampTouchId) releaseLeftLamp();
    }
}

void GameScene12::touchesCancelled(const engine::TouchSet&) {
    // A cancel drops the hold without looking at the ids, so no lamp can stay held by a finger
    // that is gone.
    releaseRightLamp();
    releaseLeftLamp();
}

void GameScene12::showLamps(bool rightLit, bool leftLit) {
    sprite(kTagRightLamp)->setTexture(rightLit ? "d2_1.png" : "d2_2.png");
    sprite(kTagLeftLamp)->setTexture(leftLit ? "d7_1.png" : "d7_2.png");
}

void GameScene12::lightBothLamps() {
    showLamps(true, true);
    unlock(kUnlocked);
}

void GameScene12::releaseRightLamp() {
    m_rightLampHeld = false;
    m_rightLampTouchId = kRightReleased;
}

void GameScene12::releaseLeftLamp() {
    m_leftLampHeld = false;
    m_leftLampTouchId = kLeftReleased;
}

}  // namespace velmora
