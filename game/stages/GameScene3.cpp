#include "stages/GameScene3.h"

namespace velmora {

bool GameScene3::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(3);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
