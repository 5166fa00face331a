// Stage 30: swipe the six directions the poster shows, in order; each right
// swipe lights a mark, a wrong one puts them all out.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene30 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene30>(s, "GameScene30");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    void swipeAction(engine::Vec2 point);

    enum Direction : int { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
    // Open, as a test puts the direction it tries first.
    std::array<int, 6> swipeSequence{kUp, kDown, kRight, kDown, kLeft, kUp};

    // What the scenario tests read back.
    int swipeCount() const { return m_swipeCount; }
    bool swipeTaken() const { return m_swipeTaken; }

private:
    void releaseTouch();

    int m_swipeCount = 0;           // right swipes in a row so far
    int m_lastTouchX = 0;           // the tracked touch's previous report, truncated
    int m_lastTouchY = 0;
    int m_swipeTouchId = kNoTouch;  // the tracked touch
    bool m_swipeTaken = false;      // it has made its one swipe
};

}  // namespace velmora
