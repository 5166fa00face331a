#include "stages/GameScene8.h"

namespace velmora {

bool GameScene8::init() {
    if (!GameSceneDefault::init()) return false;
    setStageNumber(8);
    stageState = 0;
    buildRoom(std::span<const Piece>{});
    return true;
}

}  // namespace velmora
