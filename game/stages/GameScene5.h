// Stage 5: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene5 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene5>("GameScene5"); }
    bool init() override;
};

}  // namespace velmora
