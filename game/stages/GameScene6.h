// Stage 6: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene6 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene6>("GameScene6"); }
    bool init() override;
};

}  // namespace velmora
