#include "stages/GameScene10.h"

#include "common/CommonFunction.h"

namespace velmora {

namespace {
// stageState 0 to 9 counts the knocks made so far.
enum State : int { kUnlocked = 10, kDoorOpen = 11, kFinished = 12 };
constexpr int kTagDoor = 5;
constexpr float kKnockScale = 1.05f;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre.withTag(kTagDoor),
    kOpenDoor,
    {.image = "d10_0.png", .position = {160, 440}},  // the sign with ten knock marks
};
}  // namespace

bool GameScene10::init() {
    if (!initStage(10, kRoom)) return false;
    schedule([this](float dt) { enterframeAction(dt); });
    return true;
}

bool GameScene10::stageTouchBegan(const engine::Touch& touch) {
    if (!inDoorZone(touch.location())) return true;
    if (stageState < kUnlocked) {
        node(kTagDoor)->setScale(kKnockScale);  // set, not grown: fast knocks never swell it further
        tapDoor(kUnlocked);                     // the knock
        if (++stageState == kUnlocked) CommonFunction::playSound("se_kacha");
    } else {
        tapDoorMarkingClear(kUnlocked);
    }
    return true;
}

void GameScene10::enterframeAction(float) {
    engine::Node* door = node(kTagDoor);
    // In double on purpose: the float 1.025f is just below 1.0251, so the
    // swell settles 1.05 -> 1.025 -> 1.0 over two frames.
    const double s = door->scale();
    if (s > 1.0251) door->setScale(1.025f);
    else if (s > 1.01) door->setScale(1.0f);
}

}  // namespace velmora
