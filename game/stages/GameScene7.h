// Stage 7: drag both bolts into their locked corners, then open the door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene7 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene7>(s, "GameScene7");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

    // The bolts' travel: each centre keeps to a 35 x 35 box.
    static constexpr float boltBottomY = 350, boltTopY = 385;
    static constexpr float leftBoltMinX = 41, leftBoltMaxX = 76;
    static constexpr float rightBoltMinX = 245, rightBoltMaxX = 280;

private:
    void dragBolt(engine::Vec2 p);
    void latchBolt(int tag);
    void releaseTouch();

    int m_dragTouchId = kNoTouch;  // the one finger followed
    bool m_isTouchDown = false;
    bool m_isDraggingLeftBolt = false;
    bool m_isDraggingRightBolt = false;
    bool m_leftBoltSet = false;
    bool m_rightBoltSet = false;
};

}  // namespace velmora
