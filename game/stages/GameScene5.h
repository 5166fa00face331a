// Stage 5: hold a finger on the door's place until the door has grown, then open it.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene5 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene5>(s, "GameScene5");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    void enterframeAction();

private:
    engine::StepId m_step = 0;

    bool m_isHolding = false;  // a touch that began on the door's place is still down
};

}  // namespace velmora
