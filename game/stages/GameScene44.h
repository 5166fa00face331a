// Stage 44: not built yet; a plain room with a closed door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene44 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return sceneWithLayer<GameScene44>("GameScene44"); }
    bool init() override;
};

}  // namespace velmora
