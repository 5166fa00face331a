/*
 * Fills a bar while the device's tilt matches the lit arrow and unlocks the door when it is full.
 * accelerated only stores whether the latest sample matches; enterframeAction counts once per
 * frame, switches the arrows and redraws the bar. Both wait until the scene is visible.
 */
#include "stages/GameScene48.h"

#include "common/CommonFunction.h"

namespace velmora {

namespace {
enum State : int { kFilling = 0, kFull = 1, kDoorOpen = 2 };
constexpr int kTagBar = 5, kTagRightArrow = 10, kTagLeftArrow = 11;
constexpr int kSwitchFrames = 60;
constexpr uint8_t kLit = 255, kDim = 100;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    {.image = "d17_0.png", .position = {105, 409}, .anchor = {0, 0}},
    {.tag = kTagBar, .image = "d17_1.png", .position = {111, 407}, .anchor = {0, 0}},
    {.tag = kTagRightArrow, .image = "d6_0.png", .position = {260, 340}, .rotation = 45},
    {.tag = kTagLeftArrow, .image = "d6_0.png", .position = {60, 340}, .opacity = kDim, .rotation = 315},
};
}  // namespace

bool GameScene48::init() {
    if (!initStage(48, kRoom)) return false;
    node(kTagBar)->setScaleX(0);
    m_step = schedule([this](float dt) { enterframeAction(dt); });
    setAccelerometerEnabled(true);
    return true;
}

bool GameScene48::stageTouchBegan(const engine::Touch& touch) {
    if (inDoorZone(touch.location())) tapDoor(kFull);
    return true;
}

// Bounds strict: exactly 0.25 g is not yet a tilt, and 1 g (on its edge) no longer is.
void GameScene48::accelerated(const engine::Acceleration& a) {
    if (!isVisible() || stageState != kFilling) return;
    // With the right arrow lit, x = 0.5 matches; with the left lit, -0.5 does. The result holds
    // until the next sample, even across a switch.
    m_tiltMatches = m_rightArrowLit ? (a.x > 0.25 && a.x < 1.0) : (a.x > -1.0 && a.x < -0.25);
}

void GameScene48::enterframeAction(float) {
    // Steps run during the entering fade too; the bar and the arrows wait for the room.
    if (!isVisible()) return;
    // From empty, filling takes 100 matching frames, longer than one 60-frame turn of an arrow, so
    // the player has to follow at least one switch.
    tiltProgress += m_tiltMatches ? 1 : -1;
    m_arrowTick = (m_arrowTick + 1) % kSwitchFrames;
    if (m_arrowTick == 0) {
        m_rightArrowLit = !m_rightArrowLit;
        CommonFunction::playButtonSound();
        node(kTagRightArrow)->setOpacity(m_rightArrowLit ? kLit : kDim);
        node(kTagLeftArrow)->setOpacity(m_rightArrowLit ? kDim : kLit);
    }
    if (tiltProgress >= 100) tiltProgress = 100;
    else if (tiltProgress <= 0) tiltProgress = 0;
    if (static_cast<double>(tiltProgress) > 99.9) {
        unlock(kFull);
        node(kTagBar)->setScaleX(1);
        // Without this the full bar could drain again and the arrows would go on switching.
        unschedule(m_step);
    } else {
        node(kTagBar)->setScaleX(static_cast<float>(tiltProgress * 0.01));
    }
}

}  // namespace velmora
