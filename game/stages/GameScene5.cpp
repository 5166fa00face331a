#include "stages/GameScene5.h"

#include "common/CommonFunction.h"

namespace velmora {

namespace {
enum State : int { kDoorMissing = 0, kDoorGrown = 1, kDoorOpen = 2 };
constexpr int kTagDoor = 5;
constexpr double kGrowthPerFrame = 0.01;

constexpr Piece kGrowingDoor = kClosedDoorCentre.withTag(kTagDoor).withScale(0);

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d5_0.png", .position = {120, 233}, .anchor = {0, 0}},  // the outline of the missing door
    kGrowingDoor,
    kOpenDoor,
};

// The dashed outline, smaller than the door zone.
bool onDoorPlace(engine::Vec2 p) { return p.y > 220 && p.y <= 380 && p.x > 120 && p.x <= 200; }
}  // namespace

bool GameScene5::init() {
    if (!initStage(5, kRoom)) return false;
    m_step = schedule([this](float) { enterframeAction(); });
    return true;
}

bool GameScene5::stageTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location();
    // Until the door is there, nothing to knock on.
    if (stageState == kDoorMissing) {
        if (onDoorPlace(p)) m_isHolding = true;
    } else if (inDoorZone(p)) {
        tapDoor(kDoorGrown);
    }
    return true;
}

void GameScene5::touchEnded(const engine::Touch&) { m_isHolding = false; }
void GameScene5::touchCancelled(const engine::Touch&) { m_isHolding = false; }

void GameScene5::enterframeAction() {
    engine::Node* door = node(kTagDoor);
    // Summed in double and stored as float: from 0 the door passes 1 after 101 frames.
    const double s = door->scale();
    if (m_isHolding) {
        if (s < 1) {
            door->setScale(static_cast<float>(s + kGrowthPerFrame));
        } else if (stageState == kDoorMissing) {
            unlock(kDoorGrown);
            unschedule(m_step);
        }
    } else if (s > 0) {
        door->setScale(static_cast<float>(s - kGrowthPerFrame));
    }
}

}  // namespace velmora
