// Stage 34: the wall covers the room; dragged by its handle all the way left
// it picks up a door, and dragged back into place it brings the door along.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene34 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene34>(s, "GameScene34");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

    static constexpr int kTagWall = 5, kTagClosedDoor = 2;
    static constexpr float kWallLeftX = -275;

private:
    int m_dragTouchId = kNoTouch;  // the finger on the wall's handle
    int m_grabOffsetX = 0;
};

}  // namespace velmora
