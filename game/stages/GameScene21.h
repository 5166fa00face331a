// Stage 21: take the three coloured chips, then select them in the item bar in
// the order the board shows, ten selections in a row.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene21 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene21>(s, "GameScene21");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;

    static constexpr int kSteps = 10;

    // What the scenario tests read back.
    int sequenceProgress() const { return m_sequenceProgress; }

private:
    void checkSequence();

    int m_sequenceProgress = 0;        // correct steps in a row
    int m_lastSelectedItem = kNoItem;  // the selection seen at the previous check
};

}  // namespace velmora
