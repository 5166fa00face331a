// Stage 29: set the four number panels to the code. Lifted high over a panel,
// the pot casts a shadow shaped like that panel's digit.
#pragma once

#include "stage/DigitPanels.h"
#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene29 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene29>(s, "GameScene29");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    void enterframeAction(float dt);
    void tapPanel(int index);

    static constexpr float floorY = 200;

    // What the scenario tests read back.
    const engine::Sprite* zeroShadow() const { return m_zeroShadow; }

private:
    DigitPanels<4> m_panelDigits;            // its digits start at 1, 1, 1, 1
    int m_shadowRegion = 1;                  // which shadow picture shows, "d29_N.png"
    int m_dragTouchId = kNoTouch;            // the finger holding the pot
    int m_fallSpeed = 0;                     // points the pot drops in the next frame step
    engine::Sprite* m_zeroShadow = nullptr;  // laid over the oval while the pot is high over panel 0
};

}  // namespace velmora
