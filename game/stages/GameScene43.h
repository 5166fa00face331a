// Stage 43: not built yet; a plain room with a closed door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene43 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return sceneWithLayer<GameScene43>("GameScene43"); }
    bool init() override;
};

}  // namespace velmora
