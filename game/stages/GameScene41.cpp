#include "stages/GameScene41.h"

#include "common/CommonFunction.h"
#include "stage/TiltSlide.h"

namespace velmora {

namespace {
enum State : int { kSliding = 0, kDoorHome = 1, kDoorOpen = 2 };
constexpr int kTagDoor = 5, kTagFalseDoor = 6;
constexpr float kFullSpeed = 5;

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d6_0.png", .position = {60, 320}, .rotation = -20},  // an arrow leaning left
    kClosedDoorCentre.withTag(kTagDoor).withX(1080),
    kClosedDoorCentre.withTag(kTagFalseDoor).withX(1080 + GameScene41::kFalseDoorOffset),
    kOpenDoor,
};
}  // namespace

float GameScene41::speedForTilt(double x) {
    if (x > 0.7 && x < 1.0) return kFullSpeed;
    if (x > 0.3 && x <= 0.7) return static_cast<float>((x - 0.29) / 0.41 * 5);
    if (x >= -0.7 && x < -0.3) return static_cast<float>((x + 0.29) / 0.41 * 5);
    if (x > -1.0 && x < -0.7) return -kFullSpeed;
    return 0;
}

bool GameScene41::init() {
    if (!initStage(41, kRoom)) return false;
    m_step = schedule([this](float dt) { enterframeAction(dt); });
    setAccelerometerEnabled(true);
    return true;
}

bool GameScene41::stageTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location();
    if (inDoorZone(p, node(kTagDoor)->position().x)) {  // wherever the door is now
        tapDoor(kDoorHome);
    } else if (hits(kTagFalseDoor, p)) {
        CommonFunction::playSound("se_don");
    }
    return true;
}

void GameScene41::accelerated(const engine::Acceleration& a) {
    if (stageState != kSliding) return;
    m_tiltSpeed = speedForTilt(a.x);
}

void GameScene41::placeStrip(float x) {
    node(kTagDoor)->setPositionX(x);
    node(kTagFalseDoor)->setPositionX(x + kFalseDoorOffset);
}

void GameScene41::enterframeAction(float) {
    // Samples arrive during the entering fade too; the strip waits for the room to show.
    if (!isVisible()) return;
    const float at = node(kTagDoor)->position().x;
    // The right limit is tested before the move, so the strip may overshoot it by a step.
    if ((m_tiltSpeed > 0 && at < m_slideMaxX) || (m_tiltSpeed < 0 && at > m_slideMinX)) {
        const float x = at + m_tiltSpeed;
        placeStrip(x);
        if (x <= m_slideMinX) {
            m_scrape.stop(*this);
            m_tiltSpeed = 0;
            placeStrip(m_slideMinX);
            unlock(kDoorHome);
            unschedule(m_step);
            return;
        }
    } else {
        m_tiltSpeed = 0;  // at a limit: still until the next sample
    }
    m_scrape.follow(*this, m_tiltSpeed != 0);
}

}  // namespace velmora
