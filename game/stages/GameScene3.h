// Stage 3: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene3 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene3>("GameScene3"); }
    bool init() override;
};

}  // namespace velmora
