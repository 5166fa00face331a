#include "stages/GameScene6.h"

#include "engine/Action.h"
#include "stage/TiltSlide.h"

namespace velmora {

namespace {
enum State : int { kDoorAway = 0, kDoorInPlace = 1, kDoorOpen = 2 };
constexpr int kTagDoor = 5, kTagHint = 6;

constexpr Piece kDoorOffScreen = kClosedDoorCentre.withTag(kTagDoor).withX(-120);

constexpr Piece kRoom[] = {
    kBackdrop,
    {.tag = kTagHint, .image = "d6_0.png", .position = {160, 320}},  // an arrow that swings when tapped
    kDoorOffScreen,
    kOpenDoor,
};
}  // namespace

bool GameScene6::init() {
    if (!initStage(6, kRoom)) return false;
    m_step = schedule([this](float) { enterframeAction(); });
    setAccelerometerEnabled(true);
    return true;
}

bool GameScene6::stageTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location();
    if (inDoorZone(p, node(kTagDoor)->position().x)) {  // wherever the door is now
        tapDoor(kDoorInPlace);
    } else if (hits(kTagHint, p)) {
        swingHint();
    }
    return true;
}

void GameScene6::swingHint() {
    engine::Node* hint = node(kTagHint);
    hint->stopAllActions();
    hint->setRotation(0);
    hint->runAction(engine::sequence(engine::rotateTo(1.5f, 60), engine::rotateTo(1.5f, 0)));
}

void GameScene6::accelerated(const engine::Acceleration& a) {
    if (stageState != kDoorAway) return;
    m_tiltSpeed = tiltStepSpeed(a.x);
}

void GameScene6::enterframeAction() {
    // Samples arrive during the entering fade too; the door waits for the room to show.
    if (!isVisible()) return;
    engine::Node* door = node(kTagDoor);
    const float d = door->position().x;
    // Only the right end clamps; leftwards the door may end a step past doorMinX.
    if ((m_tiltSpeed < 0 && d > m_doorMinX) || (m_tiltSpeed > 0 && d < m_doorTargetX)) {
        const float x = d + m_tiltSpeed;
        door->setPositionX(x);
        if (x >= m_doorTargetX) {
            m_scrape.stop(*this);
            m_tiltSpeed = 0;
            door->setPositionX(m_doorTargetX);
            unlock(kDoorInPlace);
            unschedule(m_step);
            return;
        }
    } else {
        m_tiltSpeed = 0;
    }
    m_scrape.follow(*this, m_tiltSpeed != 0);
}

}  // namespace velmora
