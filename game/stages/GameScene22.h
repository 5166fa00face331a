// Stage 22: six buttons must all be down at once; each pops up again a fixed
// number of frames after it was pressed.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene22 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene22>(s, "GameScene22");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void enterframeAction(float dt);

    static constexpr int kButtons = 6;
    static constexpr int kDownFrames = 69;  // frame steps a button stays down after its tap

    // What the scenario tests read back.
    const std::array<int, kButtons>& pressFrames() const { return m_pressFrames; }

private:
    void pressButton(int i);
    engine::StepId m_step = 0;

    std::array<int, kButtons> m_pressFrames{};  // 0 up; else 1 at the tap, plus one a frame step
    int m_heldTouchId = kNoTouch;               // a touch that has neither moved nor ended
};

}  // namespace velmora
