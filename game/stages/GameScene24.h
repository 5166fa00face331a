// Stage 24: four dials must each show the stars the player holds on stages 1 to 4.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene24 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene24>(s, "GameScene24");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void startObjEffect();

    static constexpr int kDials = 4;

    // What the scenario tests read back.
    const std::array<int, kDials>& dialValues() const { return m_dialValues; }
    const std::array<int, kDials>& dialTargets() const { return m_dialTargets; }

private:
    void turnDial(int k);

    std::array<int, kDials> m_dialValues{};   // 0 to 3, what each dial shows
    std::array<int, kDials> m_dialTargets{};  // the stars of stages 1 to 4, read once at creation
};

}  // namespace velmora
