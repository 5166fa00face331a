// Stage 31: not built yet; a plain room with a closed door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene31 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return sceneWithLayer<GameScene31>("GameScene31"); }
    bool init() override;
};

}  // namespace velmora
