#include "stages/GameScene2.h"

namespace velmora {

bool GameScene2::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(2);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
