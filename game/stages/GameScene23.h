// Stage 23: tilting the device slides a hammer into the room; break the glass
// case with it and press the button behind the glass.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene23 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene23>(s, "GameScene23");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void accelerated(const engine::Acceleration& a) override;

private:
    void breakGlass();
};

}  // namespace velmora
