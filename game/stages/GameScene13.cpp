/*
 * Moves two panels by finger until both stand at the same x, then unlocks the door. A touch picks
 * the panel through m_dragging, moves set that panel's position, and lifting or cancelling lets go
 * but leaves the panel where it is. The door answers only after the state has left kPanelsApart.
 */
#include "stages/GameScene13.h"

#include <algorithm>

#include "common/CommonFunction.h"
#include "stage/SlidingPanels.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kPanelsApart = 0, kUnlocked = 1, kDoorOpen = 2 };

constexpr Piece kRoom[] = {
    kBackdrop, kPanelledDoor, leftPanelAt(60), rightPanelAt(260), kOpenDoor,
};
}  // namespace

bool GameScene13::init() { return initStage(13, kRoom); }

bool GameScene13::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState == kPanelsApart) {
        if (m_dragging.take(*this, p)) CommonFunction::playSound("se_don");
    } else if (inDoorZone(p)) {
        tapDoor(kUnlocked);
    }
    return true;
}

void GameScene13::touchMoved(const engine::Touch& touch) {
    if (stageState != kPanelsApart) return;
    const float x = touch.location().x;
    engine::Node* left = node(kTagLeftPanel);
    engine::Node* right = node(kTagRightPanel);
    // The ranges, 60 to 160 and 160 to 260, share only their end point, so the panels cannot pass
    // each other. A left panel dragged to x = 200 stops at 160.
    if (m_dragging.left) left->setPositionX(std::clamp(x, m_leftPanelMinX, kPanelMeetX));
    else if (m_dragging.right) right->setPositionX(std::clamp(x, kPanelMeetX, m_rightPanelMaxX));
    // Only the clamps bring a panel to exactly 160, so they meet only there.
    if (left->position().x == right->position().x) {
        unlock(kUnlocked);
    }
}

void GameScene13::touchEnded(const engine::Touch&) { m_dragging.release(); }

void GameScene13::touchCancelled(const engine::Touch& touch) { touchEnded(touch); }

}  // namespace velmora
