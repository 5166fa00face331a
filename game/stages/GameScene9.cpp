#include "stages/GameScene9.h"

namespace velmora {

bool GameScene9::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(9);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
