// Stage 20: a knock makes the door fall flat and shows the key behind it; take
// the key, lift the door back up by dragging it, then unlock it with the key.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene20 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene20>(s, "GameScene20");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override { touchEnded(touch); }

    void fallDoor();
    void showFallDoor();
    void sceneVibration();
    void endStopTouchMode() { isLocked = false; }

    static constexpr int kFrameFlat = 5, kFrameStanding = 10;

    // What the scenario tests read back.
    int doorFrame() const { return m_doorFrame; }

private:
    void showFrame(int frame);

    bool m_isKeyTaken = false;
    bool m_isLifting = false;  // the current touch is lifting the fallen door
    int m_doorFrame = 10;      // 5 lies flat, 10 stands
};

}  // namespace velmora
