// Stage 41: the door stands far off to the right on a strip that also carries
// a false door; lean the device to the left to slide the true door home.
#pragma once

#include "stage/GameSceneDefault.h"
#include "stage/TiltSlide.h"

namespace velmora {

class GameScene41 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene41>(s, "GameScene41");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void accelerated(const engine::Acceleration& a) override;
    void enterframeAction(float dt);

    static constexpr float kFalseDoorOffset = -640;

    // Points per frame for a sideways tilt x in g: full speed beyond 0.7 g,
    // in proportion from 0.3 g, still when level, on edge or shaken.
    static float speedForTilt(double x);

    // What the scenario tests read back.
    float tiltSpeed() const { return m_tiltSpeed; }

private:
    void placeStrip(float trueDoorX);
    engine::StepId m_step = 0;

    TiltScrape m_scrape;       // "se_zuu" looping
    float m_tiltSpeed = 0;     // points per frame added to the doors' x
    float m_slideMaxX = 1080;  // the strip moves right only while the true door is left of this
    float m_slideMinX = 160;   // the true door's place; the strip moves left only while right of it
};

}  // namespace velmora
