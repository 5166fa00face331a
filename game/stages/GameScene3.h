// Stage 3: drag the slider down its rail to unlock the door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene3 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene3>(s, "GameScene3");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

private:
    bool m_isDragging = false;
    float m_sliderTopY = 0;     // the slider's y at the top of the rail
    float m_sliderBottomY = 0;  // reaching it unlocks the door
};

}  // namespace velmora
