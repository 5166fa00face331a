// Stage 19: the lamp switch shoots a key across the room; the box must be on
// the holder before the key reaches it, and the caught key opens the door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene19 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene19>(s, "GameScene19");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void enterframeActin(float dt);

    static constexpr float keyStartX = 1040;  // off screen on the right
    static constexpr float keyStepX = 50;     // points a frame

private:
    void pressSwitch();
    void unlockWithKey();
    engine::StepId m_step = 0;

    bool m_isKeyFlying = false;
    bool m_isBoxPlaced = false;  // during the current flight
};

}  // namespace velmora
