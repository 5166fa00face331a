#include "stages/GameScene38.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

namespace {
enum State : int { kEntering = 0, kDoorAppearing = 1, kDoorShown = 2, kDoorOpen = 3 };
constexpr int kTagDoor = 2, kTagPanel0 = 11;
constexpr int kPanels = 4;
constexpr float kPanelY = 360;  // lower than the other stages' row

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d38_0.png", .position = {270, 280}},  // the picture with the code
    // In front of the door (z 3): panels 1 and 2 stand where it appears, and
    // they keep answering taps there, so they stay in sight.
    numberPanel(kTagPanel0, 0, kPanelY).withZ(3), numberPanel(kTagPanel0, 1, kPanelY).withZ(3),
    numberPanel(kTagPanel0, 2, kPanelY).withZ(3), numberPanel(kTagPanel0, 3, kPanelY).withZ(3),
};
// The door is there all along, unseen until the code is set; the panels stay in front of it.
constexpr Piece kDoors[] = {
    kClosedDoorCentre.withTag(kTagDoor).withZ(2).withOpacity(0),
    kOpenDoor.withZ(2),
};
}  // namespace

bool GameScene38::init() {
    if (!initStage(38, kRoom)) return false;
    m_panelDigits.build(*this, panelRowDigits(kPanelY), {0, 0, 0, 0}, true, 3);
    buildRoom(kDoors);
    return true;
}

bool GameScene38::stageTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location();
    // Panels 1 and 2 lie inside the door zone and win there in every state.
    if (int i = hitIndex(kTagPanel0, kPanels, p); i >= 0) {
        tapPanel(i);
        return true;
    }
    if (stageState >= kDoorShown && inDoorZone(p)) tapDoor(kDoorShown);
    return true;
}

void GameScene38::tapPanel(int index) {
    if (!pressCodePanel(m_panelDigits, index, kCode, kEntering)) return;
    popPieces(kTagPanel0, kPanels);
    unlock(kDoorAppearing);
    node(kTagDoor)->runAction(engine::sequence(engine::fadeIn(0.2f), engine::call([this] { doorFunc(); })));
}

void GameScene38::doorFunc() { stageState = kDoorShown; }

}  // namespace velmora
