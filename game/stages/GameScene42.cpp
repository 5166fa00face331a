#include "stages/GameScene42.h"

#include <algorithm>

#include "app/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kHammerInRoom = 0, kHammerTaken = 1, kDoorShown = 2, kDoorOpen = 3, kFinished = 4 };
constexpr int kTagDoor = 5, kTagHammer = 6, kTagPiece0 = 10;
constexpr int kItemHammer = 5;
constexpr const char* kSheet = "d42_0.png";

// A chain down the left side, across the bottom and up the right side.
constexpr Vec2 kPieceAt[GameScene42::kPieces] = {{35, 366}, {35, 302}, {35, 238}, {130, 238},
                                                 {225, 238}, {225, 302}, {225, 366}};

constexpr Piece kRoom[] = {
    kBackdrop,
    {.tag = kTagHammer, .image = "d23_1.png", .position = {240, 170}, .anchor = {0, 0}},
    kClosedDoorCentre.withTag(kTagDoor).withZ(2).withShown(false),
    // Left at full opacity: it shows at once when the door opens.
    kOpenDoor.withZ(2).withOpacity(255),
};

// Piece i in state s on the sheet: one row per piece, one column per state.
engine::Rect pieceRect(int i, int s) { return {{60.0f * s, 64.0f * i}, {60, 64}}; }
}  // namespace

bool GameScene42::init() {
    if (!initStage(42, kRoom)) return false;
    auto nail = engine::Sprite::create(kSheet, {{1, 449}, {27, 9}});
    nail->setPosition({160, 400});
    addChild(std::move(nail), 1);
    for (int i = 0; i < kPieces; ++i) {
        auto piece = engine::Sprite::create(kSheet, pieceRect(i, pieceStates[static_cast<size_t>(i)]));
        piece->setAnchorPoint({0, 0});
        piece->setPosition(kPieceAt[i]);
        addChild(std::move(piece), 1, kTagPiece0 + i);
    }
    return true;
}

bool GameScene42::touchBegan(const engine::Touch& touch) {
    if (isLocked) return true;
    const Vec2 p = touch.location();
    if (stageState == kHammerInRoom && hits(kTagHammer, p)) {
        pickUpItem(kTagHammer, kItemHammer, "item_hammer.png");
        stageState = kHammerTaken;
        return true;
    }
    if (stageState == kHammerTaken && selectedItem == kItemHammer) {
        // A turned piece cannot be struck; a tap that strikes nothing reaches the item bar.
        for (int i = 0; i < kPieces; ++i) {
            if (pieceStates[static_cast<size_t>(i)] == 0 && hits(kTagPiece0 + i, p)) {
                hitWood(i);
                return true;
            }
        }
    }
    if (stageState >= kDoorShown && inDoorZone(p)) {
        tapDoor(kDoorShown, /*markFinished=*/true);
        return true;
    }
    checkTouchAddedGameItem(p);
    return true;
}

void GameScene42::turn(int index) {
    int& s = pieceStates[static_cast<size_t>(index)];
    s = 1 - s;
    engine::Sprite* piece = sprite(kTagPiece0 + index);
    piece->setFrame(piece->texture(), pieceRect(index, s));  // another part of the same sheet
}

void GameScene42::hitWood(int index) {
    turn(index);
    if (index - 1 >= 0) turn(index - 1);
    if (index + 1 <= kPieces - 1) turn(index + 1);
    const bool allTurned = std::all_of(pieceStates.begin(), pieceStates.end(), [](int s) { return s == 1; });
    if (!allTurned) {
        CommonFunction::playSound("se_ko");
        return;
    }
    node(kTagDoor)->setVisible(true);
    stageState = kDoorShown;
    CommonFunction::playSound("se_dosu");
}

}  // namespace velmora
