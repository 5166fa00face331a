/*
 * Three planks slide sideways across the door, which counts as clear only while the lower and
 * upper ones are far enough left and the middle one far enough right. stageTouchBegan ties one
 * plank to one finger, touchMoved slides it within its limits and recomputes stageState, and the
 * end of that touch frees the drag for another.
 */
#include "stages/GameScene26.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kBlocked = 0, kClear = 1, kDoorOpen = 2 };
constexpr int kTagLower = 5, kTagMiddle = 6, kTagUpper = 7;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    {.tag = kTagLower, .image = "d26_0.png", .position = {GameScene26::outerMaxX, 230}, .anchor = {0, 0}},
    {.tag = kTagMiddle, .image = "d26_0.png", .position = {GameScene26::middleMinX, 300}, .anchor = {0, 0}},
    {.tag = kTagUpper, .image = "d26_0.png", .position = {GameScene26::outerMaxX, 370}, .anchor = {0, 0}},
};
}  // namespace

bool GameScene26::init() { return initStage(26, kRoom); }

bool GameScene26::stageTouchBegan(const engine::Touch& touch) {
    if (m_isDragging) return true;  // one plank at a time: other fingers do nothing, not even knock
    m_dragTag = 0;
    const Vec2 p = touch.location();
    if (stageState <= kClear && m_dragTouchId == kNoTouch) {
        // The tag is rebuilt from the index, so the plank tags must stay consecutive: index 1
        // gives tag 6, the middle plank.
        if (int i = hitIndex(kTagLower, 3, p); i >= 0) {
            const int tag = kTagLower + i;
            m_isDragging = true;
            m_dragTag = tag;
            m_dragTouchId = touch.id();
            // Keeps the plank from jumping to the finger; the cast drops the fraction, so an
            // offset of -30.6 becomes -30.
            m_dragOffsetX = static_cast<int>(node(tag)->position().x - p.x);
            return true;
        }
    }
    if (inDoorZone(p)) tapDoor(kClear);
    return true;
}

void GameScene26::touchMoved(const engine::Touch& touch) {
    // Past kClear the planks are frozen, so the assignment below can't turn an open door back to
    // merely clear.
    if (stageState > kClear || touch.id() != m_dragTouchId || m_dragTag == 0) return;
    float x = static_cast<float>(m_dragOffsetX) + touch.location().x;
    if (m_dragTag == kTagMiddle) {
        if (x < middleMinX) x = middleMinX;
        else if (x > middleMaxX) x = middleMaxX;
    } else {
        if (x > outerMaxX) x = outerMaxX;
        else if (x < outerMinX) x = outerMinX;
    }
    node(m_dragTag)->setPositionX(x);
    // Recomputed on every move: pushing a plank back closes the way again.
    const bool clear = node(kTagLower)->position().x < -mark && node(kTagMiddle)->position().x > mark &&
                       node(kTagUpper)->position().x < -mark;
    stageState = clear ? kClear : kBlocked;
}

void GameScene26::touchEnded(const engine::Touch& touch) {
    if (touch.id() != m_dragTouchId) return;
    m_dragTouchId = kNoTouch;
    m_isDragging = false;
}

// Unlike touchEnded, this ends the drag whichever touch was cancelled.
void GameScene26::touchCancelled(const engine::Touch&) {
    m_dragTouchId = kNoTouch;
    m_isDragging = false;
}

}  // namespace velmora
