// Stage 18: a quick flick up raises the sunk door, a quick flick down drops
// a key from above; pick the key up and use it on the door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene18 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene18>(s, "GameScene18");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void appearedKey();
    void appearedDoor();

    // What the scenario tests read back.
    bool isDoorRaising() const { return m_isDoorRaising; }
    bool isKeyDropped() const { return m_isKeyDropped; }
    bool isKeyLanded() const { return m_isKeyLanded; }

private:
    float m_keyRestY = 178;
    bool m_isDoorRaising = false;  // the upward flick was made
    bool m_isKeyDropped = false;   // the downward flick was made
    bool m_isDoorUp = false;
    bool m_isKeyLanded = false;
    engine::Vec2 m_lastTouch;      // the previous touch event's place
};

}  // namespace velmora
