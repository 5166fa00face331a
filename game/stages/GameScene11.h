// Stage 11: bring the floating object under the pull switch and pull it; the
// object vanishes with the light and the door can be opened.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene11 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene11>(s, "GameScene11");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    void changeShadowVisible();
    void hideObject();
    void lightOn();

private:
    void pullSwitch();

    bool m_isDragging = false;
};

}  // namespace velmora
