// Stage 27: the square lying over the stage number is the missing piece; drag
// it up into the frame at the top of the room to unlock the door.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene27 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene27>(s, "GameScene27");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

    static constexpr float pieceMinY = 74;  // the piece is never dragged lower

private:
    int m_dragTouchId = kNoTouch;  // the finger on the piece
};

}  // namespace velmora
