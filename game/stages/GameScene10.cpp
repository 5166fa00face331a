#include "stages/GameScene10.h"

namespace velmora {

bool GameScene10::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(10);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
