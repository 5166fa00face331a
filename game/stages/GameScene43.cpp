/*
 * Runs a code-lock stage as a chain of states that taps push forward. The first button press
 * starts a per-frame step that shows the falling note and then lays it down; the second brings out
 * the panels and their digits. From then on panel taps go through tapPanel, and the right code
 * unlocks the door. Taps that hit neither a live button nor a live panel fall through to the door
 * zone.
 */
#include "stages/GameScene43.h"

#include <array>

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kStart = 0, kDropped = 1, kPanels = 2, kUnlocked = 3, kDoorOpen = 4, kFinished = 5 };
constexpr int kTagButton = 5, kTagNoteFalling = 6, kTagNoteLanded = 7, kTagPanel0 = 10;
constexpr std::array<int, 4> kCode{3, 3, 8, 1};

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre.withZ(2),
    kOpenDoor.withZ(2),
    {.tag = kTagButton, .image = "d2_2.png", .position = {240, 340}},
    {.tag = kTagNoteFalling, .image = "d45_0.png", .position = {160, 430}, .z = 2, .shown = false},
    {.tag = kTagNoteLanded, .image = "d45_1.png", .position = {5, 140}, .anchor = {0, 0}, .z = 2, .shown = false},
    // In front of the door's top edge (z 3), so the code stays whole once it opens.
    numberPanel(kTagPanel0, 0).withShown(false).withZ(3),
    numberPanel(kTagPanel0, 1).withShown(false).withZ(3),
    numberPanel(kTagPanel0, 2).withShown(false).withZ(3),
    numberPanel(kTagPanel0, 3).withShown(false).withZ(3),
};
}  // namespace

bool GameScene43::init() {
    if (!initStage(43, kRoom)) return false;
    m_panelDigits.build(*this, panelRowDigits(), {0, 0, 0, 0}, false, 3);
    return true;
}

bool GameScene43::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if ((stageState == kStart || stageState == kDropped) && hits(kTagButton, p)) {
        pressButton();
        return true;
    }
    if (stageState == kPanels) {
        // hitIndex gives a negative number for a miss, so index 0, the first panel, still counts
        // as a hit.
        if (int i = hitIndex(kTagPanel0, 4, p); i >= 0) {
            tapPanel(i);
            return true;
        }
    }
    if (inDoorZone(p)) tapDoorMarkingClear(kUnlocked);
    return true;
}

void GameScene43::pressButton() {
    if (stageState == kStart) {
        stageState = kDropped;
        m_drop = schedule([this](float dt) { enterFrameAction(dt); });
        CommonFunction::playButtonSound();
    } else {
        sprite(kTagButton)->setTexture("d2_1.png");
        for (int i = 0; i < 4; ++i) {
            node(kTagPanel0 + i)->setVisible(true);
            // Panel and digit are separate nodes, so both must be shown.
            node(kTagDigitLabel0 + i)->setVisible(true);
        }
        CommonFunction::playSound("se_zu");
        stageState = kPanels;
    }
}

// The note is seen in mid-air for two frames, then lies on the floor.
void GameScene43::enterFrameAction(float) {
    // Counts whatever the stage state, so a quick second press does not keep the note from
    // landing: shown on frame 1, swapped on frame 3, when the step removes itself.
    ++m_frameCount;
    if (m_frameCount == 1) {
        node(kTagNoteFalling)->setVisible(true);
    } else if (m_frameCount == 3) {
        node(kTagNoteFalling)->setVisible(false);
        node(kTagNoteLanded)->setVisible(true);
        CommonFunction::playSound("se_zusa");
        unschedule(m_drop);
    }
}

void GameScene43::tapPanel(int index) {
    // Until pressCodePanel returns true the tap ends here and the door stays locked.
    if (!pressCodePanel(m_panelDigits, index, kCode, kPanels)) return;
    for (int tag : {kTagPanel0 + 1, kTagPanel0 + 2, kTagPanel0 + 3, kTagPanel0}) popPiece(tag);
    unlock(kUnlocked);
}

}  // namespace velmora
