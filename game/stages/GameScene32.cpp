/*
 * Runs a four-panel number lock: a tap on a panel goes to tapPanel(), which removes the panels and
 * unlocks the door once pressCodePanel() reports success. Taps that miss the panels go on to the
 * door.
 */
#include "stages/GameScene32.h"

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kEntering = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr std::array<int, 4> kCode{8, 0, 7, 3};

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d32_0.png", .position = {160, 280}},  // the code, half hidden by the door
    kClosedDoorCentre,
    kOpenDoor,
    numberPanel(GameScene32::kTagFirstPanel, 0),
    numberPanel(GameScene32::kTagFirstPanel, 1),
    numberPanel(GameScene32::kTagFirstPanel, 2),
    numberPanel(GameScene32::kTagFirstPanel, 3),
};
}  // namespace

bool GameScene32::init() {
    if (!initStage(32, kRoom)) return false;
    // All four start at 0, so the panel at index 1 already agrees with kCode.
    m_panelDigits.build(*this, panelRowDigits(), {0, 0, 0, 0});
    return true;
}

bool GameScene32::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (int i = hitIndex(kTagFirstPanel, 4, p); i >= 0) {
        tapPanel(i);
        return true;  // a solved panel still swallows the tap
    }
    if (inDoorZone(p)) tapDoor(kUnlocked);
    return true;
}

void GameScene32::tapPanel(int index) {
    // A false result ends the tap here, leaving the panels and the lock as they are.
    if (!pressCodePanel(m_panelDigits, index, kCode, kEntering)) return;
    popPieces(kTagFirstPanel, 4);
    unlock(kUnlocked);
}

}  // namespace velmora
