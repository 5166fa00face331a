// Stage 32: set the four number panels to the code painted beside the door.
#pragma once

#include "stage/DigitPanels.h"
#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene32 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene32>(s, "GameScene32");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void tapPanel(int index);

    static constexpr int kTagFirstPanel = 11;

    // What the scenario tests read back.
    const DigitPanels<4>& panelDigits() const { return m_panelDigits; }

private:
    DigitPanels<4> m_panelDigits;  // .digits[i] is what panel i shows
};

}  // namespace velmora
