/*
 * Slides two panels by tilting the device and unlocks the door when both reach the middle.
 * Accelerometer samples only store a speed; the scheduled step applies it on each frame to the
 * panels that are not held. Touches decide which panel is held. Once the panels meet, the step
 * stops the sound, unlocks the door and removes itself.
 */
#include "stages/GameScene16.h"

#include "stage/SlidingPanels.h"
#include "stage/TiltSlide.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kPanelsApart = 0, kUnlocked = 1, kDoorOpen = 2 };

constexpr Piece kRoom[] = {
    kBackdrop, kPanelledDoor, leftPanelAt(-130), rightPanelAt(450), kOpenDoor,  // both panels off screen
};
}  // namespace

bool GameScene16::init() {
    if (!initStage(16, kRoom)) return false;
    m_step = schedule([this](float dt) { enterframeAction(dt); });
    setAccelerometerEnabled(true);
    return true;
}

bool GameScene16::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState == kPanelsApart) {
        if (m_holding.take(*this, p)) CommonFunction::playSound("se_don");
    } else if (inDoorZone(p)) {
        tapDoor(kUnlocked);
    }
    return true;
}

void GameScene16::touchMoved(const engine::Touch& touch) {
    if (stageState != kPanelsApart) return;
    // A finger that slides off its panel lets go of it.
    const Vec2 p = touch.location();
    if (m_holding.left && !onLeftPanel(node(kTagLeftPanel)->position().x, p)) m_holding.left = false;
    else if (m_holding.right && !onRightPanel(node(kTagRightPanel)->position().x, p)) m_holding.right = false;
}

void GameScene16::touchEnded(const engine::Touch&) { m_holding.release(); }

void GameScene16::touchCancelled(const engine::Touch& touch) { touchEnded(touch); }

void GameScene16::accelerated(const engine::Acceleration& a) {
    if (stageState != kPanelsApart) return;
    // The speed stays in force between samples, so the panels keep sliding until a new sample
    // changes it.
    m_tiltSpeed = tiltStepSpeed(a.x);
}

void GameScene16::enterframeAction(float) {
    if (!isVisible()) return;  // samples arrive during the entering fade too
    const float v = m_tiltSpeed;
    engine::Node* left = node(kTagLeftPanel);
    engine::Node* right = node(kTagRightPanel);
    // A panel that is clamped at either end, or left still, does not count as moving.
    const auto slide = [v](engine::Node* panel, float minX, float maxX) {
        const float n = panel->position().x + v;
        if (n > maxX) panel->setPositionX(maxX);
        else if (n < minX) panel->setPositionX(minX);
        else if (v != 0) {
            panel->setPositionX(n);
            return true;
        }
        return false;
    };
    bool moved = false;
    // One speed drives both panels: at 5 per frame the left one goes from -130 to 160 in 58 frames
    // while the right one stays clamped at 450. Tilting back would carry the left one away again
    // unless it is held.
    if (!m_holding.left) moved |= slide(left, m_leftPanelMinX, kPanelMeetX);
    if (!m_holding.right) moved |= slide(right, kPanelMeetX, m_rightPanelMaxX);
    m_scrape.follow(*this, moved);
    // Exact comparison works here because the clamp assigns kPanelMeetX itself.
    if (left->position().x == kPanelMeetX && right->position().x == kPanelMeetX) {
        // No later frame will run to end the sound, so it has to stop before the step is
        // unscheduled.
        m_scrape.stop(*this);
        m_tiltSpeed = 0;
        unlock(kUnlocked);
        unschedule(m_step);
    }
}

}  // namespace velmora
