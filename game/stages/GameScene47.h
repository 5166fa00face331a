// Stage 47: five objects fall back at their own pace when let go; raise the
// coloured markers above them so the slowest faller's stands highest, then
// press the button.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene47 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene47>(s, "GameScene47");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    // Raises the marker with that tag (20 to 24) one step, from the top back to the bottom.
    void tapObj(int tag);
    void enterFrameAction(float dt);

    static constexpr int kObjectCount = 5;
    static constexpr int kNotHeld = kNoTouch;

    // What the scenario tests read back.
    const std::array<int, kObjectCount>& objectTouchIds() const { return m_objectTouchIds; }

private:
    bool held(int object) const { return m_objectTouchIds[object] != kNotHeld; }
    void letGo(int object);
    bool markersInFallOrder() const;

    // Keyed by object 0 to 4.
    std::array<int, kObjectCount> m_objectTouchIds{kNotHeld, kNotHeld, kNotHeld, kNotHeld, kNotHeld};
    std::array<float, kObjectCount> m_fallSpeeds{};
};

}  // namespace velmora
