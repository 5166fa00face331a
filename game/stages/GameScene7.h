// Stage 7: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene7 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene7>("GameScene7"); }
    bool init() override;
};

}  // namespace velmora
