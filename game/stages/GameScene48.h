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

    // The fill of the bar, 0 to 100; open, as a test starts it half full.
    float tiltProgress = 0;

    // What the scenario tests read back.
    bool rightArrowLit() const { return m_rightArrowLit; }

private:
    engine::StepId m_step = 0;

    bool m_tiltMatches = false;   // the last sample tilted towards the lit arrow
    bool m_rightArrowLit = true;  // the right arrow (tag 10) is the lit one
    int m_arrowTick = 0;          // frames 0 to 59 until the lit arrow switches
};

}  // namespace velmora
