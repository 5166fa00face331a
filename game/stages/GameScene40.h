// Stage 40: the door stands at half size and dark. Held face down, the device
// makes it grow and brighten; otherwise it shrinks back. At full size it locks.
#pragma once

#include "stage/GameSceneDefault.h"
#include "stage/TiltSlide.h"

namespace velmora {

class GameScene40 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene40>(s, "GameScene40");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void accelerated(const engine::Acceleration& a) override;
    void enterframeAction(float dt);

    static constexpr double kFaceDownZ = 0.7;  // z above this (strictly) counts as face down
    static constexpr float kGrowth = 0.005f;

private:
    TiltScrape m_scrape;    // "se_zuu" looping
    float m_scaleStep = 0;  // the door's change of scale per frame
};

}  // namespace velmora
