// Stage 15: hold the shutter up high with one finger and tap the door
// beneath it with another.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene15 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene15>(s, "GameScene15");
    }
    bool init() override;
    void stageTouchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;

    // What the scenario tests read back.
    int shutterTouchId() const { return m_shutterTouchId; }
    bool isHoldingShutter() const { return m_isHoldingShutter; }

private:
    void beginTouch(const engine::Touch& touch, float shutterY);
    void setShutterY(float y);
    void releaseShutter();

    float m_shutterRestY = 233;  // where it drops when let go; 402 once the door is open
    float m_shutterOpenY = 402;  // held this high, a tap beneath it reaches the door
    float m_shutterMaxY = 430;
    int m_shutterTouchId = kNoTouch;
    bool m_isHoldingShutter = false;
};

}  // namespace velmora
