// Stage 2: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene2 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene2>("GameScene2"); }
    bool init() override;
};

}  // namespace velmora
