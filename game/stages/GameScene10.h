// Stage 10: knock on the door ten times; the tenth knock unlocks it.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene10 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene10>(s, "GameScene10");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void enterframeAction(float dt);
};

}  // namespace velmora
