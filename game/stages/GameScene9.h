// Stage 9: press the button, catch the falling key, then unlock the door with it.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene9 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene9>(s, "GameScene9");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void startMoveKey();
    void enterframeAction(float dt);

    static constexpr float keyStartY = 600;  // above the top of the screen
    static constexpr float keyMinY = 20;

private:
    void pressButton();
    void catchKey();

    bool m_isButtonPressed = false;
    bool m_isKeyFalling = false;
};

}  // namespace velmora
