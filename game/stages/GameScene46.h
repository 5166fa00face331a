// Stage 46: grab the short rod beside the door and pull it up to full height
// in one go to unlock the door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene46 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene46>(s, "GameScene46");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

    static constexpr float rodLength = 80;  // the rod's height at vertical scale 1
    static constexpr float shortScale = 0.2f;

    // What the scenario tests read back.
    bool isDragging() const { return m_isDragging; }
    const engine::Sprite* countedMarks() const { return m_countedMarks; }

private:
    bool m_isDragging = false;
    int m_dragTouchId = kNoTouch;
    float m_dragStartY = 0;                    // where the finger grabbed the rod
    engine::Sprite* m_countedMarks = nullptr;  // the guide's pointers lit once the pull counts
};

}  // namespace velmora
