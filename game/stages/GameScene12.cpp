#include "stages/GameScene12.h"

namespace velmora {

bool GameScene12::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(12);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
