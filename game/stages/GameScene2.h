// Stage 2: rub the invisible door into view, then open it.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene2 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene2>(s, "GameScene2");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;

private:
    engine::Vec2 m_lastTouchPoint;  // where the finger was last seen
};

}  // namespace velmora
