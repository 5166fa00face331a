#include "stages/GameScene7.h"

namespace velmora {

bool GameScene7::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(7);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
