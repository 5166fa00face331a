#include "stages/GameScene2.h"

#include "common/CommonFunction.h"

namespace velmora {

namespace {
enum State : int { kDoorInvisible = 0, kDoorVisible = 1, kDoorOpen = 2 };
constexpr int kTagDoor = 5;

constexpr Piece kInvisibleDoor = kClosedDoorCentre.withTag(kTagDoor).withOpacity(0);

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d12_0.png", .position = {160, 320}, .opacity = 120},  // the outline to rub
    {.image = "d3_2.png", .position = {190, 288}, .scale = 0.8f},
    kInvisibleDoor,
    kOpenDoor,
};

// Wider than the door zone, so rubbing past the door's edges still counts.
bool inRubbingArea(engine::Vec2 p) { return GameSceneDefault::atDoorHeight(p) && p.x > 70 && p.x <= 250; }
constexpr float kMinRubDistance = 5;
constexpr int kOpacityPerRub = 2;
}  // namespace

bool GameScene2::init() { return initStage(2, kRoom); }

bool GameScene2::stageTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location();
    m_lastTouchPoint = p;
    // An unseen door neither knocks nor opens.
    if (stageState == kDoorInvisible) return true;
    if (inDoorZone(p)) tapDoor(kDoorVisible);
    return true;
}

void GameScene2::touchMoved(const engine::Touch& touch) {
    if (stageState != kDoorInvisible) return;
    const engine::Vec2 p = touch.location();
    if (inRubbingArea(p) && CommonFunction::getDistance(m_lastTouchPoint, p) >= kMinRubDistance) {
        engine::Node* door = node(kTagDoor);
        const float next = static_cast<float>(door->opacity() + kOpacityPerRub);
        if (next < 255) {
            door->setOpacity(static_cast<uint8_t>(next));
        } else {
            door->setOpacity(255);
            unlock(kDoorVisible);
        }
    }
    // Short or stray moves still count as where the finger is, so slow rubbing never adds up.
    m_lastTouchPoint = p;
}

}  // namespace velmora
