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
        if (leftLampHeld) {
            lightBothLamps();
        } else if (!rightLampHeld) {
            rightLampHeld = true;
            rightLampTouchId = touch.id();
            showLamps(true, false);
            CommonFunction::playButtonSound();
        }
    } else if (stageState == kLamps && hits(kTagLeftLamp, p)) {
        if (rightLampHeld) {
            lightBothLamps();
        } else if (!leftLampHeld) {
            leftLampHeld = true;
            leftLampTouchId = touch.id();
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
        if (rightLampHeld && t.id() == rightLampTouchId && !hits(kTagRightLamp, t.location())) releaseRightLamp();
        else if (leftLampHeld && t.id() == leftLampTouchId && !hits(kTagLeftLamp, t.location())) releaseLeftLamp();
    }
}

void GameScene12::touchesEnded(const engine::TouchSet& touches) {
    for (const engine::Touch& t : touches) {
        if (rightLampHeld && t.id() == rightLampTouchId) releaseRightLamp();
        else if (leftLampHeld && t.id() == leftLampTouchId) releaseLeftLamp();
    }
}

void GameScene12::touchesCancelled(const engine::TouchSet&) {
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
    rightLampHeld = false;
    rightLampTouchId = kRightReleased;
}

void GameScene12::releaseLeftLamp() {
    leftLampHeld = false;
    leftLampTouchId = kLeftReleased;
}

}  // namespace velmora
