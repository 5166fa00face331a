#include "stages/GameScene14.h"

#include <cmath>

#include "common/CommonFunction.h"
#include "stage/SunkDoor.h"
#include "stage/TiltSlide.h"

namespace velmora {

namespace {
enum State : int { kDoorSunk = 0, kDoorInPlace = 1, kDoorOpen = 2 };
constexpr float kRisePerFrame = 2;

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d14_1.png", .position = {160, 320}},  // the hint, hidden by the risen door
    kSunkDoor,
    kFloorStrip,
    kOpenDoor,
};
}  // namespace

bool GameScene14::init() {
    if (!initStage(14, kRoom)) return false;
    m_step = schedule([this](float dt) { enterframeAction(dt); });
    setAccelerometerEnabled(true);
    return true;
}

bool GameScene14::stageTouchBegan(const engine::Touch& touch) {
    if (!inDoorZone(touch.location())) return true;
    if (stageState != kDoorSunk) tapDoor(kDoorInPlace);  // no knock on a door still in the floor
    return true;
}

void GameScene14::accelerated(const engine::Acceleration& a) {
    // Upside down; a brief wobble out of the range does not end the raising,
    // only every third sample outside it does.
    if (a.y > 0.86 && a.y < 1.05) {
        if (!m_isRaising) {
            m_isRaising = true;
            m_sampleCount = 0;
        }
    } else {
        m_sampleCount = (m_sampleCount + 1) % 3;
        if (m_sampleCount == 0) m_isRaising = false;
    }
}

void GameScene14::enterframeAction(float) {
    if (!isVisible()) return;  // samples arrive during the entering fade too
    engine::Node* door = node(kTagSunkDoor);
    if (m_isRaising) {
        m_scrape.follow(*this, true);
        if (m_doorY + kRisePerFrame < kRisenDoorY) {
            m_doorY += kRisePerFrame;
            door->setPositionY(m_doorY);
        } else if (stageState == kDoorSunk) {
            m_doorY = kRisenDoorY;
            door->setPositionY(m_doorY);
            m_scrape.follow(*this, false);
            unlock(kDoorInPlace);
            unschedule(m_step);
        }
    } else if (m_doorY > kSunkDoorY) {
        m_doorY -= kRisePerFrame;
        door->setPositionY(std::trunc(m_doorY));
        if (m_doorY <= kSunkDoorY) {
            door->setPositionY(kSunkDoorY);
            m_scrape.follow(*this, false);  // the grinding went on while it sank
        }
    }
}

}  // namespace velmora
