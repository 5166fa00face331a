// Stage 16: the two panels of the door slide in from off screen with the
// sideways tilt, both the same way; hold one in place while tilting the
// other in, until they meet in the middle.
#pragma once

#include "stage/GameSceneDefault.h"
#include "stage/TiltSlide.h"
#include "stage/SlidingPanels.h"

namespace velmora {

class GameScene16 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene16>(s, "GameScene16");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    void accelerated(const engine::Acceleration& a) override;
    void enterframeAction(float dt);

    // What the scenario tests read back.
    float tiltSpeed() const { return m_tiltSpeed; }

private:
    engine::StepId m_step = 0;

    TiltScrape m_scrape;    // the slide
    float m_tiltSpeed = 0;  // points per frame, from the latest sample
    float m_leftPanelMinX = -130;
    float m_rightPanelMaxX = 450;
    PanelHold m_holding;
};

}  // namespace velmora
