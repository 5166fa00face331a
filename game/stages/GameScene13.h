// Stage 13: drag the two panels beside the door into the middle; where they
// meet they unlock the door.
#pragma once

#include "stage/GameSceneDefault.h"
#include "stage/SlidingPanels.h"

namespace velmora {

class GameScene13 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene13>(s, "GameScene13");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

private:
    float m_leftPanelMinX = 60;    // where the left panel starts
    float m_rightPanelMaxX = 260;  // where the right panel starts
    PanelHold m_dragging;
};

}  // namespace velmora
