#include "stages/GameScene11.h"

namespace velmora {

bool GameScene11::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(11);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
