#include "stages/GameScene24.h"

#include <string>

#include "common/CommonFunction.h"
#include "data/GameDataManager.h"
#include "engine/Action.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kSetting = 0, kMatched = 1, kDoorOpen = 2 };
constexpr int kTagDial0 = 5;  // dial k, for stage k + 1, has tag 5 + k

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorLeft,
    kOpenDoor,
    {.image = "d24_0.png", .position = {220, 260}, .anchor = {0, 0}},
    {.image = "d24_0.png", .position = {220, 340}, .anchor = {0, 0}},
    {.image = "d24_1.png", .position = {100, 260}, .anchor = {1, 0}},
    {.image = "d24_1.png", .position = {100, 340}, .anchor = {1, 0}},
    {.tag = 8, .image = "d24_2.png", .position = {259, 278}},
    {.tag = 6, .image = "d24_2.png", .position = {259, 358}},
    {.tag = 7, .image = "d24_2.png", .position = {61, 278}},
    {.tag = 5, .image = "d24_2.png", .position = {61, 358}},
    {.image = "d24_9.png", .position = {253, 295}, .anchor = {0, 0}},
    {.image = "d24_7.png", .position = {253, 375}, .anchor = {0, 0}},
    {.image = "d24_8.png", .position = {67, 295}, .anchor = {1, 0}},
    {.image = "d24_6.png", .position = {67, 375}, .anchor = {1, 0}},
};

// Values 0 to 3 show faces 2 to 5.
std::string faceFor(int value) { return "d24_" + std::to_string(value + 2) + ".png"; }
}  // namespace

bool GameScene24::init() {
    if (!initStage(24, kRoom)) return false;
    // Read once: a better rating elsewhere changes the code the next time the stage is entered.
    for (int k = 0; k < kDials; ++k)
        m_dialTargets[k] = GameDataManager::getStageRanking(k + 1, GameDataManager::getGameScore(k + 1));
    return true;
}

bool GameScene24::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState == kSetting) {
        if (int k = hitIndex(kTagDial0, kDials, p); k >= 0) {
            turnDial(k);
            return true;
        }
    }
    if (inDoorZone(p)) tapDoor(kMatched);
    return true;
}

// The code is checked only after a turn, so dials that match from the start
// (no stars anywhere) still need a full round on one dial.
void GameScene24::turnDial(int k) {
    m_dialValues[k] = (m_dialValues[k] + 1) % 4;
    sprite(kTagDial0 + k)->setTexture(faceFor(m_dialValues[k]));
    CommonFunction::playButtonSound();
    if (m_dialValues != m_dialTargets) return;
    startObjEffect();
    unlock(kMatched);
}

void GameScene24::startObjEffect() {
    for (int k = 0; k < kDials; ++k)
        node(kTagDial0 + k)->runAction(engine::sequence(engine::scaleTo(0.1f, 1.1f), engine::scaleTo(0.1f, 1.0f)));
}

}  // namespace velmora
