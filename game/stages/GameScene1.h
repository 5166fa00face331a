// Stage 1: press the switch, then open the door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene1 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene1>(s, "GameScene1");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
};

}  // namespace velmora
