// Stage 48: the two arrows take turns being lit; keep the device tilted
// towards the lit one until the bar is full.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene48 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene48>(s, "GameScene48");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void accelerated(const engine::Acceleration& a) override;
    void enterframeAction(float dt);

    float tiltProgress = 0;      // fill of the bar, 0 to 100
    bool tiltMatches = false;    // the last sample tilted towards the lit arrow
    bool rightArrowLit = true;   // the right arrow (tag 10) is the lit one
    int arrowTick = 0;           // frames 0 to 59 until the lit arrow switches

private:
    engine::StepId m_step = 0;
};

}  // namespace velmora
