// Stage 49: the room is dark but for a viewer; drag it by its rim to find
// two switches under it, turn both on with the button up, and the door shows.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene49 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene49>(s, "GameScene49");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    // After every toggle: both switches on with the button up shows the door.
    void checkButton();

private:
    void showThroughViewer(engine::Vec2 centre);

    int m_dragTouchId = kNoTouch;  // the finger holding the viewer
    engine::Vec2 m_dragOffset;     // touch point minus the viewer's centre at the grab
    bool m_buttonDown = false;
    bool m_leftSwitchOn = false;
    bool m_middleSwitchOn = false;
};

}  // namespace velmora
