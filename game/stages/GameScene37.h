// Stage 37: with the light off both gauges rise, the left twice as fast as the
// right; with it on they sink. The lock opens only while both stand between
// 0.6 and 0.8 of their height.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene37 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene37>(s, "GameScene37");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void enterframeAction(float dt);

    static constexpr float kStepSeconds = 0.033333335f;  // the gauges move 30 times a second

private:
    void flipSwitch();
    void pressLock();

    bool m_lightOff = false;
};

}  // namespace velmora
