// Stage 43: the button drops a note with a code, a second press brings out four
// number panels, and the code 3 3 8 1 unlocks the door.
#pragma once

#include "stage/DigitPanels.h"
#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene43 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene43>(s, "GameScene43");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void tapPanel(int index);
    void enterFrameAction(float dt);

    // What the scenario tests read back.
    const DigitPanels<4>& panelDigits() const { return m_panelDigits; }
    int frameCount() const { return m_frameCount; }

private:
    void pressButton();
    engine::StepId m_drop = 0;

    DigitPanels<4> m_panelDigits;  // the digit each panel shows
    int m_frameCount = 0;          // frame steps run since the first press
};

}  // namespace velmora
