// Stage 36: the door is cut into three strips that jump sideways every two
// thirds of a second; three taps stop them one after the other, top first,
// and the door is whole when all three stop in the middle.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene36 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene36>(s, "GameScene36");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void moveDoors();
    void enterframeAction(float dt);

    static constexpr int kTagWholeDoor = 5, kTagTopStrip = 10, kTagMiddleStrip = 11, kTagBottomStrip = 12;
    static constexpr float kJumpSeconds = 0.6666667f;
    static constexpr int kMiddle = 1;

    // What the scenario tests read back.
    int stopPhase() const { return m_stopPhase; }
    const std::array<engine::Sprite*, 3>& stopClamps() const { return m_stopClamps; }

private:
    void showClamps();

    int m_stopPhase = 0;                            // strips stopped so far, top first
    std::array<int, 3> m_stripColumns{0, 1, 2};     // each strip's column, top first
    std::array<engine::Sprite*, 3> m_stopClamps{};  // shown on each strip that is stopped
};

}  // namespace velmora
