// Stage 17: the lamp starts a gauge above the door; once it has grown a
// little, drag it out to its full width to unlock the door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene17 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene17>(s, "GameScene17");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    void flagToTwo();

private:
    void lightLamp();

    bool m_isDragging = false;
};

}  // namespace velmora
