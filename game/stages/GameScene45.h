// Stage 45: four bars round a centre piece; tapping near a corner flips a bar,
// the centre turns the piece; set as the card shows, the switch unlocks the door.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene45 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene45>(s, "GameScene45");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void tapLine(int tag);

    static constexpr float reach = 25;  // how near a corner point a tap must land, inclusive

    // What the scenario tests read back.
    const std::array<int, 5>& lineStates() const { return m_lineStates; }

private:
    // Keys 0 to 3: bars 0 to 3, state 0 or 1; key 4: the centre piece, 0 to 3.
    std::array<int, 5> m_lineStates{};
};

}  // namespace velmora
