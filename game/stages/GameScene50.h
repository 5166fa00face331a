// Stage 50: not built yet; a plain room with a closed door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene50 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return sceneWithLayer<GameScene50>("GameScene50"); }
    bool init() override;
};

}  // namespace velmora
