// Stage 8: pull the panel off the door by its handle, then open the door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene8 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene8>(s, "GameScene8");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

private:
    int m_dragTouchId = kNoTouch;  // the finger on the handle
};

}  // namespace velmora
