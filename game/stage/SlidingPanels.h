// The two sliding panels that lock a door from both sides: the left one is
// placed by its right edge, the right one by its left edge, and they lock
// the door when both stand at x 160. Each is grabbed on its own 60 points
// of width, at door height.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

// The tags both rooms give them. The sunk door's tag 5 is the left panel's
// too: the two never meet in one room.
inline constexpr int kTagLeftPanel = 5, kTagRightPanel = 6;
// The left panel's largest x and the right panel's smallest.
inline constexpr float kPanelMeetX = 160;

// The door the panels cover: it has the standard door's footprint.
inline constexpr Piece kPanelledDoor{.image = "d16_2.png", .position = {160, 233}, .anchor = {0.5f, 0}};

constexpr Piece leftPanelAt(float x) {
    return {.tag = kTagLeftPanel, .image = "d16_0.png", .position = {x, 233}, .anchor = {1, 0}};
}
constexpr Piece rightPanelAt(float x) {
    return {.tag = kTagRightPanel, .image = "d16_1.png", .position = {x, 233}, .anchor = {0, 0}};
}

// L is the left panel's x (its right edge), R the right panel's (its left edge).
constexpr bool onLeftPanel(float L, engine::Vec2 p) {
    return GameSceneDefault::atDoorHeight(p) && p.x > L - 60 && p.x <= L;
}
constexpr bool onRightPanel(float R, engine::Vec2 p) {
    return GameSceneDefault::atDoorHeight(p) && p.x > R && p.x <= R + 60;
}

// Which panel the finger holds. The zones follow the panels, so a panel can
// be taken up again where it was left; the left one wins where both answer.
struct PanelHold {
    bool left = false, right = false;

    // True when the finger took a panel.
    bool take(const engine::Node& layer, engine::Vec2 p) {
        left = onLeftPanel(layer.getChildByTag(kTagLeftPanel)->position().x, p);
        right = !left && onRightPanel(layer.getChildByTag(kTagRightPanel)->position().x, p);
        return left || right;
    }
    void release() { left = right = false; }
};

}  // namespace velmora
