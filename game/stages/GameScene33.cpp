/*
 * Offers four boards to raise with buttons and four small pieces that can be pulled down a little,
 * and shows the closed door once the boards match the code. While the boards are being set, a
 * touch is tried on the pieces first and then on the buttons; afterwards only the door answers.
 * One finger at a time can hold a piece, and nothing else responds until it lets go.
 */
#include "stages/GameScene33.h"

#include <algorithm>

#include "common/CommonFunction.h"
#include "stage/RaisedBoards.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kSetting = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagClosedDoor = 2;
// Board heights from left to right in tenths, so the board at index 2 is already right at its
// starting height of 0.
constexpr std::array<int, 4> kCode{4, 8, 0, 7};

constexpr Piece board(int i) { return raisedBoard(GameScene33::kTagFirstBoard, i); }
constexpr Piece button(int i) { return boardButton(GameScene33::kTagFirstButton, i); }

// The boards grow behind the cover and show through its windows.
constexpr Piece kRoom[] = {
    kBackdrop,
    board(0), board(1), board(2), board(3),
    {.image = "d33_0.png", .position = {160, 340}},
    {.tag = GameScene33::kTagFirstPiece + 0, .image = "d33_1.png", .position = {50, 380}},
    {.tag = GameScene33::kTagFirstPiece + 1, .image = "d33_2.png", .position = {125, 385}},
    {.tag = GameScene33::kTagFirstPiece + 2, .image = "d33_3.png", .position = {195, 395}},
    {.tag = GameScene33::kTagFirstPiece + 3, .image = "d33_4.png", .position = {260, 390}},
    button(0), button(1), button(2), button(3),
    // Over the cover, and hidden until the boards are set.
    kClosedDoorCentre.withTag(kTagClosedDoor).withZ(5).withShown(false),
    kOpenDoor.withZ(5),
};
}  // namespace

bool GameScene33::init() {
    if (!initStage(33, kRoom)) return false;
    for (int i = 0; i < 4; ++i) {
        node(kTagFirstBoard + i)->setScaleY(0);
        // Kept from the untouched layout, because touchMoved() measures each piece's travel from
        // here and not from where it was last left.
        m_pieceHomeY[i] = static_cast<int>(node(kTagFirstPiece + i)->position().y);
    }
    return true;
}

bool GameScene33::stageTouchBegan(const engine::Touch& touch) {
    if (m_isDragging) return true;
    const Vec2 p = touch.location();
    if (stageState != kSetting) {
        if (inDoorZone(p)) tapDoor(kUnlocked);
        return true;
    }
    for (int tag = kTagFirstPiece; tag < kTagFirstPiece + 4; ++tag) {
        if (hits(tag, p)) {
            m_dragTag = tag;
            m_isDragging = true;
            m_dragTouchId = touch.id();
            return true;
        }
    }
    if (int i = hitIndex(kTagFirstButton, 4, p); i >= 0) changeBoardHeight(i);
    return true;
}

void GameScene33::touchMoved(const engine::Touch& touch) {
    // The id check also guards the index below, as m_dragTag names a piece only after a grab.
    if (stageState != kSetting || touch.id() != m_dragTouchId) return;
    const float home = static_cast<float>(m_pieceHomeY[m_dragTag - kTagFirstPiece]);
    // A piece moves only vertically, up to 10 points below its home: for the one at 385, a finger
    // at 360 leaves it at 375 and one at 400 at 385.
    node(m_dragTag)->setPositionY(std::clamp(touch.location().y, home - kPieceTravel, home));
}

void GameScene33::touchEnded(const engine::Touch& touch) {
    if (touch.id() != m_dragTouchId) return;
    m_dragTouchId = kNoTouch;
    m_isDragging = false;
}

void GameScene33::touchCancelled(const engine::Touch&) {
    m_dragTouchId = kNoTouch;
    m_isDragging = false;
}

void GameScene33::changeBoardHeight(int index) {
    if (!raiseBoard(*this, kTagFirstBoard, m_boardHeights, index, kCode)) {
        CommonFunction::playButtonSound();
        return;
    }
    // The state changes together with the door's appearance, so from the next touch on the pieces
    // and buttons are passed over and the door zone is tested instead.
    stageState = kUnlocked;
    node(kTagClosedDoor)->setVisible(true);
    CommonFunction::playSound("se_dosu");
}

}  // namespace velmora
