/*
 * Shows eleven tiles around the door, each turned by some multiple of 90 degrees, and unlocks the
 * door once they all stand at 0. Each tap on a tile turns it a quarter and then runs checkRot()
 * over the whole set. The rotation held by each node is the only record of progress.
 */
#include "stages/GameScene31.h"

#include <cmath>

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kTurning = 0, kUnlocked = 1, kDoorOpen = 2 };

constexpr Piece tile(int i, Vec2 at, float rotation) {
    // One picture per tile, so i must stay within 0 to 10; the tags run from 10 to 20 in the same
    // order.
    constexpr const char* kImages[] = {"d31_0.png", "d31_1.png", "d31_2.png", "d31_3.png",
                                       "d31_4.png", "d31_5.png", "d31_6.png", "d31_7.png",
                                       "d31_8.png", "d31_9.png", "d31_10.png"};
    return {.tag = GameScene31::kTagFirstTile + i, .image = kImages[i], .position = at, .rotation = rotation};
}

// The lintel, then the two jambs from the top down.
constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    tile(0, {120, 413}, 90),
    tile(1, {160, 413}, 180),
    tile(2, {200, 413}, 90),
    tile(3, {120, 373}, 270),
    tile(4, {200, 373}, 270),
    tile(5, {120, 333}, 180),
    tile(6, {200, 333}, 270),
    tile(7, {120, 293}, 180),
    tile(8, {200, 293}, 90),
    tile(9, {120, 253}, 0),
    tile(10, {200, 253}, 180),
};
}  // namespace

bool GameScene31::init() { return initStage(31, kRoom); }

bool GameScene31::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    // The door answers only after the puzzle is solved; until then a tap beside the tiles does
    // nothing.
    if (stageState != kTurning) {
        if (inDoorZone(p)) tapDoor(kUnlocked);
        return true;
    }
    // Neighbouring tiles share their edges: the lower tag wins there.
    if (int i = hitIndex(kTagFirstTile, kTagLastTile - kTagFirstTile + 1, p); i >= 0) {
        engine::Node* t = node(kTagFirstTile + i);
        const int quarter = static_cast<int>(std::lround(t->rotation() / 90));
        // Wrapping at four quarters keeps a full turn at 0, the value checkRot() looks for: 270 is
        // quarter 3, and (3 + 1) % 4 gives 0 rather than 360.
        t->setRotation(static_cast<float>((quarter + 1) % 4 * 90));
        CommonFunction::playButtonSound();
        checkRot();
    }
    return true;
}

void GameScene31::checkRot() {
    for (int tag = kTagFirstTile; tag <= kTagLastTile; ++tag)
        if (std::lround(node(tag)->rotation()) != 0) return;
    for (int tag = kTagFirstTile; tag <= kTagLastTile; ++tag) node(tag)->setVisible(false);
    unlock(kUnlocked);
}

}  // namespace velmora
