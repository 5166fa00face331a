/*
 * Each panel tap runs the code test; once it succeeds, tapPanel unlocks the stage and shows the
 * hidden door, and later taps in the door zone go to tapDoor. The room must be laid out before
 * init builds the digits on it.
 */
#include "stages/GameScene50.h"

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kEntering = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagDoor = 5, kTagPanel0 = 11;  // panel i is tag 11 + i
constexpr std::array<int, 4> kStartDigits{1, 2, 3, 4};
constexpr std::array<int, 4> kCode{0, 1, 0, 9};  // what the picture tells

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d50.png", .position = {160, 280}},
    kClosedDoorCentre.withTag(kTagDoor).withShown(false),
    kOpenDoor,
    numberPanel(kTagPanel0, 0),
    numberPanel(kTagPanel0, 1),
    numberPanel(kTagPanel0, 2),
    numberPanel(kTagPanel0, 3),
};
}  // namespace

bool GameScene50::init() {
    if (!initStage(50, kRoom)) return false;
    m_panelDigits.build(*this, panelRowDigits(), kStartDigits);
    return true;
}

bool GameScene50::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    // Panels are tested before the door zone, so a tap that hits a panel never also counts as one
    // on the door.
    if (int i = hitIndex(kTagPanel0, 4, p); i >= 0) {
        tapPanel(i);
        return true;
    }
    // While the code is wrong there is no door to knock on.
    if (stageState != kEntering && inDoorZone(p)) tapDoor(kUnlocked);
    return true;
}

void GameScene50::tapPanel(int index) {
    if (!pressCodePanel(m_panelDigits, index, kCode, kEntering)) return;
    popPieces(kTagPanel0, 4);
    unlock(kUnlocked);
    node(kTagDoor)->setVisible(true);
}

}  // namespace velmora
