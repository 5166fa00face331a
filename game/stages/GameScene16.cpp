#include "stages/GameScene16.h"

#include "app/CommonFunction.h"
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

bool GameScene16::touchBegan(const engine::Touch& touch) {
    if (isLocked) return true;
    const Vec2 p = touch.location();
    if (stageState == kPanelsApart) {
        isHoldingLeft = onLeftPanel(node(kTagLeftPanel)->position().x, p);
        isHoldingRight = !isHoldingLeft && onRightPanel(node(kTagRightPanel)->position().x, p);
        if (isHoldingLeft || isHoldingRight) CommonFunction::playSound("se_don");
    } else if (inDoorZone(p)) {
        tapDoor(kUnlocked);
    }
    return true;
}

void GameScene16::touchMoved(const engine::Touch& touch) {
    if (stageState != kPanelsApart) return;
    // A finger that slides off its panel lets go of it.
    const Vec2 p = touch.location();
    if (isHoldingLeft && !onLeftPanel(node(kTagLeftPanel)->position().x, p)) isHoldingLeft = false;
    else if (isHoldingRight && !onRightPanel(node(kTagRightPanel)->position().x, p)) isHoldingRight = false;
}

void GameScene16::touchEnded(const engine::Touch&) {
    isHoldingLeft = false;
    isHoldingRight = false;
}

void GameScene16::touchCancelled(const engine::Touch& touch) { touchEnded(touch); }

void GameScene16::accelerated(const engine::Acceleration& a) {
    if (stageState != kPanelsApart) return;
    tiltSpeed = tiltStepSpeed(a.x);
}

void GameScene16::enterframeAction(float) {
    if (!isVisible()) return;  // samples arrive during the entering fade too
    const float v = tiltSpeed;
    engine::Node* left = node(kTagLeftPanel);
    engine::Node* right = node(kTagRightPanel);
    // A panel that is clamped at either end does not count as moving.
    bool moved = false;
    if (!isHoldingLeft) {
        const float n = left->position().x + v;
        if (n > panelMeetX) left->setPositionX(panelMeetX);
        else if (n < leftPanelMinX) left->setPositionX(leftPanelMinX);
        else if (v != 0) {
            left->setPositionX(n);
            moved = true;
        }
    }
    if (!isHoldingRight) {
        const float n = right->position().x + v;
        if (n < panelMeetX) right->setPositionX(panelMeetX);
        else if (n > rightPanelMaxX) right->setPositionX(rightPanelMaxX);
        else if (v != 0) {
            right->setPositionX(n);
            moved = true;
        }
    }
    updateScrapeLoop(isSoundLooping, moved);
    if (left->position().x == panelMeetX && right->position().x == panelMeetX) {
        CommonFunction::stopSounds();
        isSoundLooping = false;
        tiltSpeed = 0;
        CommonFunction::playSound("se_kacha");
        stageState = kUnlocked;
        unschedule(m_step);
    }
}

}  // namespace velmora
