/*
 * Runs a combination puzzle on a 2 x 2 block of panels. A touch goes through cellAt to a panel
 * index, and changePanel advances that panel's picture and compares all four with kCombination. On
 * a match it starts the fades, and doorFunc, called at the end of the door's fade, moves the stage
 * to kUnlocked, where taps reach the door.
 */
#include "stages/GameScene35.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kSetting = 0, kDoorAppearing = 1, kUnlocked = 2, kDoorOpen = 3 };
constexpr std::array<int, 4> kCombination{2, 7, 1, 3};
constexpr Vec2 kPanelAt[4] = {{142, 390}, {178, 390}, {142, 354}, {178, 354}};

constexpr Piece panel(int i) {
    return {.tag = GameScene35::kTagFirstPanel + i, .image = "d35_1.png", .position = kPanelAt[i],
            .frame = GameScene35::pictureRect(0)};
}

constexpr Piece kRoom[] = {
    kBackdrop,
    {.tag = GameScene35::kTagCabinet, .image = "d35_0.png", .position = {160, 340}},
    panel(0), panel(1), panel(2), panel(3),
    // Over the cabinet: the closed door stands there unseen until it fades in.
    kClosedDoorCentre.withTag(GameScene35::kTagClosedDoor).withOpacity(0),
    kOpenDoor,
};

// The 2 x 2 cells the panels answer to, each (low, high] on both axes; a
// point on the shared edges x 160 and y 373 belongs to the left, lower cell.
int cellAt(Vec2 p) {
    if (p.x <= 125 || p.x > 195 || p.y <= 338 || p.y > 408) return -1;
    const int column = p.x <= 160 ? 0 : 1;
    const int row = p.y > 373 ? 0 : 1;
    // Matches the order of kPanelAt: (178, 354) is column 1, row 1, so index 3.
    return row * 2 + column;
}
}  // namespace

bool GameScene35::init() {
    if (!initStage(35, kRoom)) return false;
    // All four panels use the same image, so the first one's texture serves every later setFrame.
    m_panelTexture = sprite(kTagFirstPanel)->texture();
    return true;
}

bool GameScene35::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState >= kUnlocked) {
        if (inDoorZone(p)) tapDoor(kUnlocked);
    } else if (stageState == kSetting) {
        if (const int cell = cellAt(p); cell >= 0) changePanel(cell);
    }
    return true;
}

void GameScene35::changePanel(int index) {
    int& s = m_panelPictures[index];
    // Pictures only step forward and wrap from 7 to 0, so a player who overshoots must go round
    // again.
    s = (s + 1) % kPictureCount;
    sprite(kTagFirstPanel + index)->setFrame(m_panelTexture, pictureRect(s));
    CommonFunction::playButtonSound();
    if (m_panelPictures != kCombination) return;

    for (int i = 0; i < 4; ++i) {
        engine::Node* panel = node(kTagFirstPanel + i);
        panel->setScale(1.4f);
        panel->runAction(engine::sequence(engine::scaleTo(0.2f, 1.0f), engine::fadeOut(0.5f)));
    }
    node(kTagCabinet)->runAction(engine::sequence(engine::delay(0.2f), engine::fadeOut(0.5f)));
    unlock(kDoorAppearing);
    // Panels and cabinet are gone after 0.2 + 0.5 = 0.7 s. The door starts at 0.8 s and is opaque
    // at 1.0 s; until doorFunc runs then, stageTouchBegan acts on neither panels nor door.
    node(kTagClosedDoor)->runAction(
        engine::sequence(engine::delay(0.8f), engine::fadeIn(0.2f), engine::call([this] { doorFunc(); })));
}

void GameScene35::doorFunc() { stageState = kUnlocked; }

}  // namespace velmora
