#include "stages/GameScene7.h"

#include "common/CommonFunction.h"
#include "stage/DragBox.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kBoltsOpen = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagLeftBolt = 5, kTagRightBolt = 6;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    {.image = "d7_3.png", .position = {16, 325}, .anchor = {0, 0}},   // left plate
    {.image = "d7_4.png", .position = {218, 325}, .anchor = {0, 0}},  // right plate
    {.tag = kTagLeftBolt, .image = "d7_5.png", .position = {41, 350}},
    {.tag = kTagRightBolt, .image = "d7_5.png", .position = {280, 350}},
};

constexpr DragBox kLeftTravel{{GameScene7::leftBoltMinX, GameScene7::boltBottomY},
                              {GameScene7::leftBoltMaxX, GameScene7::boltTopY}};
constexpr DragBox kRightTravel{{GameScene7::rightBoltMinX, GameScene7::boltBottomY},
                               {GameScene7::rightBoltMaxX, GameScene7::boltTopY}};
// Each bolt locks in its top corner nearest the door.
constexpr Vec2 kLeftCorner{GameScene7::leftBoltMaxX, GameScene7::boltTopY};
constexpr Vec2 kRightCorner{GameScene7::rightBoltMinX, GameScene7::boltTopY};
// The locked left bolt rests one point short of its corner; the right one stays on it.
constexpr Vec2 kLeftBoltLocked{75, 385};
}  // namespace

bool GameScene7::init() { return initStage(7, kRoom); }

bool GameScene7::stageTouchBegan(const engine::Touch& touch) {
    if (m_isTouchDown) return true;  // one finger at a time: a second neither grabs nor knocks
    m_isTouchDown = true;
    m_dragTouchId = touch.id();
    const Vec2 p = touch.location();
    if (stageState != kBoltsOpen) {
        if (inDoorZone(p)) tapDoor(kUnlocked);
    } else if (!m_leftBoltSet && hits(kTagLeftBolt, p)) {
        m_isDraggingLeftBolt = true;
        m_isDraggingRightBolt = false;
    } else if (!m_rightBoltSet && hits(kTagRightBolt, p)) {
        m_isDraggingRightBolt = true;
        m_isDraggingLeftBolt = false;
    } else if (inDoorZone(p)) {
        tapDoor(kUnlocked);  // a knock
    }
    return true;
}

void GameScene7::touchMoved(const engine::Touch& touch) {
    if (stageState == kBoltsOpen && touch.id() == m_dragTouchId) dragBolt(touch.location());
}

void GameScene7::touchEnded(const engine::Touch& touch) {
    touchMoved(touch);  // lifting the finger over the corner still locks the bolt
    if (touch.id() == m_dragTouchId) releaseTouch();
}

void GameScene7::touchCancelled(const engine::Touch&) { releaseTouch(); }

void GameScene7::dragBolt(Vec2 p) {
    // The bolt follows the finger within its travel; true once it reaches its
    // corner, where it latches and the drag ends.
    auto drag = [&](int tag, const DragBox& travel, Vec2 corner, bool& dragging, bool& set) {
        const Vec2 at = travel.clamp(p);
        node(tag)->setPosition(at);
        if (!(at == corner)) return false;
        set = true;
        dragging = false;
        latchBolt(tag);
        return true;
    };
    if (m_isDraggingLeftBolt) {
        if (drag(kTagLeftBolt, kLeftTravel, kLeftCorner, m_isDraggingLeftBolt, m_leftBoltSet))
            node(kTagLeftBolt)->setPosition(kLeftBoltLocked);
    } else if (m_isDraggingRightBolt) {
        drag(kTagRightBolt, kRightTravel, kRightCorner, m_isDraggingRightBolt, m_rightBoltSet);
    }
    if (m_leftBoltSet && m_rightBoltSet) unlock(kUnlocked);
}

void GameScene7::latchBolt(int tag) {
    sprite(tag)->setTexture("d7_6.png");
    CommonFunction::playSound("se_ko");
}

void GameScene7::releaseTouch() {
    m_isDraggingLeftBolt = false;
    m_isDraggingRightBolt = false;
    m_isTouchDown = false;
    m_dragTouchId = kNoTouch;
}

}  // namespace velmora
