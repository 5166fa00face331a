// Stage 42: take the hammer and strike the wooden pieces; each strike turns a
// piece and its neighbours over. With all seven turned the door shows.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene42 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene42>(s, "GameScene42");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void hitWood(int index);

    static constexpr int kPieces = 7;
    static constexpr std::array<int, kPieces> kStartStates{0, 1, 0, 0, 0, 1, 0};  // 0 plain side up, 1 turned

    // What the scenario tests read back.
    const std::array<int, kPieces>& pieceStates() const { return m_pieceStates; }

private:
    void turn(int index);

    std::array<int, kPieces> m_pieceStates = kStartStates;
};

}  // namespace velmora
