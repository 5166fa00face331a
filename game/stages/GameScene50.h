// Stage 50: set the four number panels to the code the picture carries and
// the door shows.
#pragma once

#include <array>

#include "stage/DigitPanels.h"
#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene50 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene50>(s, "GameScene50");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    // Advances panel `index` (0 to 3) and tests the code.
    void tapPanel(int index);

    // What the scenario tests read back.
    const DigitPanels<4>& panelDigits() const { return m_panelDigits; }

private:
    // Panels 0 to 3; they start at 1, 2, 3, 4.
    DigitPanels<4> m_panelDigits;
};

}  // namespace velmora
