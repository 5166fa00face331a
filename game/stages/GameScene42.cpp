#include "stages/GameScene42.h"

#include <algorithm>

#include "common/CommonFunction.h"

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

// Piece i in state s on the sheet: one row per piece, one column per state.
constexpr engine::Rect pieceRect(int i, int s) { return {{60.0f * s, 64.0f * i}, {60, 64}}; }
constexpr Piece woodPiece(int i) {
    return {.tag = kTagPiece0 + i, .image = kSheet, .position = kPieceAt[i], .anchor = {0, 0}, .z = 1,
            .frame = pieceRect(i, GameScene42::kStartStates[static_cast<size_t>(i)])};
}

constexpr Piece kRoom[] = {
    kBackdrop,
    {.tag = kTagHammer, .image = "d23_1.png", .position = {240, 170}, .anchor = {0, 0}},
    kClosedDoorCentre.withTag(kTagDoor).withZ(2).withShown(false),
    // Left at full opacity: it shows at once when the door opens.
    kOpenDoor.withZ(2).withOpacity(255),
    {.image = kSheet, .position = {160, 400}, .z = 1, .frame = {{1, 449}, {27, 9}}},  // the nail
    woodPiece(0), woodPiece(1), woodPiece(2), woodPiece(3), woodPiece(4), woodPiece(5), woodPiece(6),
};
}  // namespace

bool GameScene42::init() { return initStage(42, kRoom); }

bool GameScene42::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState == kHammerInRoom && hits(kTagHammer, p)) {
        pickUpItem(kTagHammer, kItemHammer, "item_hammer.png");
        stageState = kHammerTaken;
        return true;
    }
    if (stageState == kHammerTaken && selectedItem == kItemHammer) {
        // A turned piece cannot be struck; a tap that strikes nothing reaches the item bar.
        for (int i = 0; i < kPieces; ++i) {
            if (m_pieceStates[static_cast<size_t>(i)] == 0 && hits(kTagPiece0 + i, p)) {
                hitWood(i);
                return true;
            }
        }
    }
    if (stageState >= kDoorShown && inDoorZone(p)) {
        tapDoorMarkingClear(kDoorShown);
        return true;
    }
    checkTouchAddedGameItem(p);
    return true;
}

void GameScene42::turn(int index) {
    int& s = m_pieceStates[static_cast<size_t>(index)];
    s = 1 - s;
    engine::Sprite* piece = sprite(kTagPiece0 + index);
    piece->setFrame(piece->texture(), pieceRect(index, s));  // another part of the same sheet
}

void GameScene42::hitWood(int index) {
    turn(index);
    if (index - 1 >= 0) turn(index - 1);
    if (index + 1 <= kPieces - 1) turn(index + 1);
    const bool allTurned = std::all_of(m_pieceStates.begin(), m_pieceStates.end(), [](int s) { return s == 1; });
    if (!allTurned) {
        CommonFunction::playSound("se_ko");
        return;
    }
    node(kTagDoor)->setVisible(true);
    stageState = kDoorShown;
    CommonFunction::playSound("se_dosu");
}

}  // namespace velmora
