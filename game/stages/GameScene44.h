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

    bool firstTouchDown = false;
    bool secondTouchDown = false;
    int firstTouchId = kNoTouch;
    int secondTouchId = kNoTouch;
    engine::Vec2 firstTouchPoint;
    engine::Vec2 secondTouchPoint;
    float pinchStartDistance = 0;  // between the fingers when the second one landed
    float pinchStartScale = 0;     // the door's scale at that moment
};

}  // namespace velmora
