// Stage 6: tilt the device to the right until the door slides in, then open it.
#pragma once

#include "stage/GameSceneDefault.h"
#include "stage/TiltSlide.h"

namespace velmora {

class GameScene6 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene6>(s, "GameScene6");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void accelerated(const engine::Acceleration& a) override;
    void enterframeAction();

private:
    void swingHint();
    engine::StepId m_step = 0;

    TiltScrape m_scrape;        // the scrape
    float m_tiltSpeed = 0;      // points per frame, from the latest sample
    float m_doorMinX = -120;    // the door's leftmost x (off screen)
    float m_doorTargetX = 160;  // the door's place
};

}  // namespace velmora
