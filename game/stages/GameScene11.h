// Stage 11: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene11 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene11>("GameScene11"); }
    bool init() override;
};

}  // namespace velmora
