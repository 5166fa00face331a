// Stage 33: raise the four boards by their buttons to the heights hidden under
// the four little pieces above them; the door then stands in the room.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene33 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene33>(s, "GameScene33");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    void changeBoardHeight(int index);

    static constexpr int kTagFirstPiece = 5, kTagFirstButton = 10, kTagFirstBoard = 20;
    static constexpr int kPieceTravel = 10;  // how far a piece can be pulled down

    // What the scenario tests read back.
    const std::array<int, 4>& boardHeights() const { return m_boardHeights; }

private:
    std::array<int, 4> m_boardHeights{};  // tenths, 0 to 9
    std::array<int, 4> m_pieceHomeY{};
    bool m_isDragging = false;
    int m_dragTouchId = kNoTouch;
    int m_dragTag = 0;
};

}  // namespace velmora
