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

    bool isDragging = false;
    int dragTouchId = kNoTouch;
    float dragStartY = 0;  // where the finger grabbed the rod
    engine::Sprite* countedMarks = nullptr;  // the guide's pointers lit once the pull counts
};

}  // namespace velmora
