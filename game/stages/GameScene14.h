// Stage 14: hold the device upside down to raise the sunk door out of the
// floor; let go too soon and it sinks back.
#pragma once

#include "stage/GameSceneDefault.h"
#include "stage/TiltSlide.h"

namespace velmora {

class GameScene14 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene14>(s, "GameScene14");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void accelerated(const engine::Acceleration& a) override;
    void enterframeAction(float dt);

    // What the scenario tests read back.
    bool isRaising() const { return m_isRaising; }
    int sampleCount() const { return m_sampleCount; }

private:
    engine::StepId m_step = 0;

    bool m_isRaising = false;  // the device is held in the raising attitude
    TiltScrape m_scrape;       // the grinding
    int m_sampleCount = 0;     // samples outside the raising range, 0 to 2
    float m_doorY = 50;        // the door's bottom edge
};

}  // namespace velmora
