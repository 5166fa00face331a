// Stage 28: press the three buttons in the right order of six; tilting the
// device far to each side and forward unfolds the flaps that tell the order.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene28 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene28>(s, "GameScene28");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void accelerated(const engine::Acceleration& a) override;
    void buttonAction(int tag);

    // What the scenario tests read back.
    int sequenceStep() const { return m_sequenceStep; }

private:
    void unfold(std::initializer_list<int> tags);

    std::array<int, 6> m_buttonSequence{21, 23, 22, 21, 22, 23};  // top, right, left, top, left, right
    int m_sequenceStep = 0;                                       // right presses in a row so far
    bool m_xPositiveShown = false;
    bool m_xNegativeShown = false;
    bool m_yPositiveShown = false;
};

}  // namespace velmora
