#include "stages/GameScene6.h"

namespace velmora {

bool GameScene6::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(6);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
