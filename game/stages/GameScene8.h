// Stage 8: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene8 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene8>("GameScene8"); }
    bool init() override;
};

}  // namespace velmora
