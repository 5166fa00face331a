/*
 * Lets one finger stretch a rod and unlocks the door once a single pull is long enough.
 * stageTouchBegan records the finger and its starting height, touchMoved turns the distance pulled
 * into the rod's vertical scale, and touchEnded or touchCancelled frees the rod for another grab.
 */
#include "stages/GameScene46.h"

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kPulling = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagRod = 5, kTagDoor = 6;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre.withTag(kTagDoor),
    kOpenDoor,
    {.image = "d46_0.png", .position = {240, 300}, .anchor = {0, 0}},                  // the guide
    {.tag = kTagRod, .image = "d46_1.png", .position = {258, 302}, .anchor = {0, 0}},  // 18 in, 2 up
};
}  // namespace

bool GameScene46::init() {
    if (!initStage(46, kRoom)) return false;
    node(kTagRod)->setScaleY(shortScale);
    m_countedMarks = addPiece(*this, {.image = "d46_2.png", .position = {240, 300}, .anchor = {0, 0}, .shown = false});
    return true;
}

bool GameScene46::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState == kPulling && !m_isDragging) {
        // The grab box is generous round the thin rod and follows its height.
        const engine::Node* rod = node(kTagRod);
        const Vec2 at = rod->position();
        const float h = rodLength * rod->scaleY();
        // The short rod at (258, 302) is 80 x 0.2 = 16 points high, so it can be grabbed from x
        // 238 to 286 and y 287 to 333.
        if (p.x >= at.x - 20 && p.x <= at.x + 28 && p.y >= at.y - 15 && p.y <= at.y + h + 15) {
            m_dragStartY = p.y;
            m_isDragging = true;
            m_dragTouchId = touch.id();
            return true;
        }
    }
    if (inDoorZone(p)) tapDoor(kUnlocked);
    return true;
}

// The stretch counts from where this pull began, not from the rod's height:
// the full length must be pulled in one go.
void GameScene46::touchMoved(const engine::Touch& touch) {
    if (stageState != kPulling || !m_isDragging || touch.id() != m_dragTouchId) return;
    // Grabbed at y 310 and moved to 350, the rod gets scale 40 / 80 = 0.5; at 390 it reaches 1. A
    // pull of 16 points or less, or downwards, leaves it short.
    float s = (touch.location().y - m_dragStartY) / rodLength;
    if (s >= 1) s = 1;
    else if (static_cast<double>(s) <= 0.2) s = shortScale;
    node(kTagRod)->setScaleY(s);
    if (s >= 1) {
        unlock(kUnlocked);
        m_countedMarks->setVisible(true);
        popPiece(kTagDoor, 1.1f, 0.1f);
    }
}

void GameScene46::touchEnded(const engine::Touch& touch) {
    if (stageState == kPulling && m_isDragging && touch.id() == m_dragTouchId) {
        // The rod keeps its height on release, but the next pull's first small move shortens it
        // again.
        m_isDragging = false;
        m_dragTouchId = kNoTouch;
    }
}

void GameScene46::touchCancelled(const engine::Touch&) {
    m_isDragging = false;
    m_dragTouchId = kNoTouch;
}

}  // namespace velmora
