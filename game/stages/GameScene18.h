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

    float keyRestY = 178;
    bool isDoorRaising = false;  // the upward flick was made
    bool isKeyDropped = false;   // the downward flick was made
    bool isDoorUp = false;
    bool isKeyLanded = false;
    engine::Vec2 lastTouch;  // the previous touch event's place
};

}  // namespace velmora
