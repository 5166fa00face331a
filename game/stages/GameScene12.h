// Stage 12: only one lamp lights at a time; touch both at once to unlock the door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene12 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene12>(s, "GameScene12");
    }
    bool init() override;
    void stageTouchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;

    // The two lamps mark "released" with different ids.
    static constexpr int kLeftReleased = -114, kRightReleased = -115;

private:
    void beginTouch(const engine::Touch& touch);
    void showLamps(bool rightLit, bool leftLit);
    void lightBothLamps();
    void releaseRightLamp();
    void releaseLeftLamp();

    int m_leftLampTouchId = -1;
    int m_rightLampTouchId = -1;
    bool m_leftLampHeld = false;   // a touch that began on the lamp is down and still on it
    bool m_rightLampHeld = false;
};

}  // namespace velmora
