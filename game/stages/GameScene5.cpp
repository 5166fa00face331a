#include "stages/GameScene5.h"

namespace velmora {

bool GameScene5::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(5);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
