// Stage 12: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene12 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene12>("GameScene12"); }
    bool init() override;
};

}  // namespace velmora
