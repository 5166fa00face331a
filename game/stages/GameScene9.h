// Stage 9: not built yet.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene9 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene() { return stageScene<GameScene9>("GameScene9"); }
    bool init() override;
};

}  // namespace velmora
