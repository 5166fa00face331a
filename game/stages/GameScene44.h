// Stage 44: the door stands tiny in the middle of the room; spread two fingers
// to grow it, and at full size it is unlocked.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene44 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene44>(s, "GameScene44");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

    static constexpr float startScale = 0.02f;
    static constexpr double scalePerPoint = 0.002;  // door scale gained per point the fingers spread

    // What the scenario tests read back.
    bool firstTouchDown() const { return m_firstTouchDown; }
    bool secondTouchDown() const { return m_secondTouchDown; }
    int firstTouchId() const { return m_firstTouchId; }
    int secondTouchId() const { return m_secondTouchId; }
    float pinchStartDistance() const { return m_pinchStartDistance; }
    float pinchStartScale() const { return m_pinchStartScale; }

private:
    bool m_firstTouchDown = false;
    bool m_secondTouchDown = false;
    int m_firstTouchId = kNoTouch;
    int m_secondTouchId = kNoTouch;
    engine::Vec2 m_firstTouchPoint;
    engine::Vec2 m_secondTouchPoint;
    float m_pinchStartDistance = 0;  // between the fingers when the second one landed
    float m_pinchStartScale = 0;     // the door's scale at that moment
};

}  // namespace velmora
