// Stage 26: pull the lower and upper planks far to the left and the middle
// plank far to the right, then open the door between them.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene26 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene26>(s, "GameScene26");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

    // The planks' travel; the lower and upper planks share one.
    static constexpr float outerMinX = -275, outerMaxX = -20;
    static constexpr float middleMinX = 20, middleMaxX = 275;
    static constexpr float mark = 207;  // each plank must be strictly past it

private:
    bool m_isDragging = false;
    int m_dragTouchId = kNoTouch;
    int m_dragTag = 0;      // the plank being dragged
    int m_dragOffsetX = 0;  // plank x minus finger x when grabbed, truncated
};

}  // namespace velmora
