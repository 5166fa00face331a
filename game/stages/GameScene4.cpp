#include "stages/GameScene4.h"

namespace velmora {

bool GameScene4::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(4);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
