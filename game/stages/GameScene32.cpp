#include "stages/GameScene32.h"

#include "app/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kEntering = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr std::array<int, 4> kCode{8, 0, 7, 3};
constexpr Vec2 kDigitAt[4] = {{58, 418}, {126, 418}, {194, 418}, {263, 418}};

constexpr Piece panel(int i, float x) {
    return {.tag = GameScene32::kTagFirstPanel + i, .image = "d29_5.png", .position = {x, 420}};
}

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d32_0.png", .position = {160, 280}},  // the code, half hidden by the door
    kClosedDoorCentre,
    kOpenDoor,
    panel(0, 58),
    panel(1, 126),
    panel(2, 194),
    panel(3, 263),
};
}  // namespace

bool GameScene32::init() {
    if (!initStage(32, kRoom)) return false;
    panelDigits.build(*this, kDigitAt, {0, 0, 0, 0});
    return true;
}

bool GameScene32::touchBegan(const engine::Touch& touch) {
    if (isLocked) return true;
    const Vec2 p = touch.location();
    for (int i = 0; i < 4; ++i) {
        if (hits(kTagFirstPanel + i, p)) {
            tapPanel(i);
            return true;  // a solved panel still swallows the tap
        }
    }
    if (inDoorZone(p)) tapDoor(kUnlocked);
    return true;
}

void GameScene32::tapPanel(int index) {
    if (stageState != kEntering) return;
    panelDigits.advance(*this, static_cast<size_t>(index));
    CommonFunction::playButtonSound();
    if (!panelDigits.shows(kCode)) return;
    popPieces(kTagFirstPanel, 4);
    stageState = kUnlocked;
    CommonFunction::playSound("se_kacha");
}

}  // namespace velmora
