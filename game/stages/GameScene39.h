// Stage 39: four lamps flash in a repeating cycle, each a fixed number of
// times; raise each board, by tenths, to the flash count of the lamp of its
// colour and the door shows.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene39 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene39>(s, "GameScene39");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void enterframeAction(float dt);
    void changeBoardHeight(int index);

    static constexpr std::array<int, 4> kCode{4, 5, 8, 6};
    static constexpr int kCycle = 201;
    static constexpr float kStepSeconds = 0.016666668f;

    // What the scenario tests read back.
    int blinkTick() const { return m_blinkTick; }

private:
    int m_blinkTick = 0;                  // 0 to 200: one cycle is 201 steps
    std::array<int, 4> m_boardHeights{};  // tenths, 0 to 9
};

}  // namespace velmora
