// Stage 38: set the four number panels to the picture's code 8, 6, 0, 7; the
// door fades into view and can be opened.
#pragma once

#include "stage/DigitPanels.h"
#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene38 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene38>(s, "GameScene38");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void tapPanel(int index);
    void doorFunc();

    static constexpr std::array<int, 4> kCode{8, 6, 0, 7};

    // What the scenario tests read back.
    const DigitPanels<4>& panelDigits() const { return m_panelDigits; }

private:
    DigitPanels<4> m_panelDigits;  // the digit each panel shows
};

}  // namespace velmora
