// Stage 13: not built yet; a plain room with a closed door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene13 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return sceneWithLayer<GameScene13>("GameScene13"); }
    bool init() override;
};

}  // namespace velmora
