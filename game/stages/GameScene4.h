// Stage 4: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene4 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene4>("GameScene4"); }
    bool init() override;
};

}  // namespace velmora
