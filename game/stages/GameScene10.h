// Stage 10: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene10 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene10>("GameScene10"); }
    bool init() override;
};

}  // namespace velmora
