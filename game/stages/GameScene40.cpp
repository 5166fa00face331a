#include "stages/GameScene40.h"

#include "common/CommonFunction.h"
#include "stage/TiltSlide.h"

namespace velmora {

namespace {
enum State : int { kGrowing = 0, kFullSize = 1, kDoorOpen = 2 };
constexpr int kTagDoor = 5;
constexpr float kSmallest = 0.5f, kFull = 1.0f;
constexpr uint8_t kDarkest = 55;

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d40_0.png", .position = {160, 233}, .anchor = {0.5f, 0}},  // the frame the door must fill
    kClosedDoorCentre.withTag(kTagDoor).withScale(kSmallest),
    kOpenDoor,
};

// 55 at half size up to 255 at full size; in double, then float, then truncated.
uint8_t greyFor(float d) {
    const float g = static_cast<float>(((d - 0.5) + (d - 0.5)) * 200 + 55);
    return static_cast<uint8_t>(static_cast<int>(g));
}
}  // namespace

bool GameScene40::init() {
    if (!initStage(40, kRoom)) return false;
    node(kTagDoor)->setColor({kDarkest, kDarkest, kDarkest});
    schedule([this](float dt) { enterframeAction(dt); });
    setAccelerometerEnabled(true);
    return true;
}

bool GameScene40::stageTouchBegan(const engine::Touch& touch) {
    // No knock while the door is still growing.
    if (stageState != kGrowing && inDoorZone(touch.location())) tapDoor(kFullSize);
    return true;
}

void GameScene40::accelerated(const engine::Acceleration& a) {
    if (stageState != kGrowing) return;
    m_scaleStep = a.z > kFaceDownZ ? kGrowth : -kGrowth;
}

void GameScene40::enterframeAction(float) {
    if (!isVisible() || stageState != kGrowing) return;
    engine::Node* door = node(kTagDoor);
    const float s = door->scale();
    float d = s + m_scaleStep;
    if (!(d < kFull)) d = kFull;
    else if (!(d > kSmallest)) d = kSmallest;
    const uint8_t g = greyFor(d);
    // The scrape runs while the door changes size and stops on the first frame it does not.
    m_scrape.follow(*this, s != d);
    if (d >= kFull) {
        CommonFunction::stopSounds();
        unlock(kFullSize);
    }
    door->setScale(d);
    door->setColor({g, g, g});
}

}  // namespace velmora
