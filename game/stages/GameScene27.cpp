#include "stages/GameScene27.h"

#include <cstdlib>

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kLoose = 0, kFitted = 1, kDoorOpen = 2 };
constexpr int kTagPiece = 5;
constexpr Vec2 kPieceHome{47, 93};  // over the stage number, 2 points under the label's centre
constexpr Vec2 kFrameCentre{160, 440};
constexpr int kCatch = 11;          // how far off the frame's centre a drop still fits, in whole points

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    {.image = "d27_0.png", .position = kFrameCentre},
    // Above the footer and the stage number (z 10 and 11).
    {.tag = kTagPiece, .image = "d27_1.png", .position = kPieceHome, .z = 15},
};
}  // namespace

bool GameScene27::init() { return initStage(27, kRoom); }

bool GameScene27::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState == kLoose && hits(kTagPiece, p)) {
        if (m_dragTouchId == kNoTouch) m_dragTouchId = touch.id();  // a second finger does not take it over
    } else if (inDoorZone(p)) {
        tapDoor(kFitted);
    }
    return true;
}

void GameScene27::touchMoved(const engine::Touch& touch) {
    if (stageState != kLoose || touch.id() != m_dragTouchId) return;
    Vec2 p = touch.location();
    if (p.y < pieceMinY) p.y = pieceMinY;
    node(kTagPiece)->setPosition(p);
}

void GameScene27::touchEnded(const engine::Touch& touch) {
    if (touch.id() != m_dragTouchId) return;
    m_dragTouchId = kNoTouch;
    engine::Node* piece = node(kTagPiece);
    const Vec2 at = piece->position();
    // Truncated, so the catch reaches just short of 12 points on each side.
    const int dx = engine::truncToInt(at.x - kFrameCentre.x), dy = engine::truncToInt(at.y - kFrameCentre.y);
    if (std::abs(dx) <= kCatch && std::abs(dy) <= kCatch) {
        piece->setPosition(kFrameCentre);
        CommonFunction::playSound("se_ko");
        unlock(kFitted);
    } else {
        piece->setPosition(kPieceHome);
    }
}

void GameScene27::touchCancelled(const engine::Touch&) {
    // Back to its place, even once fitted: the door stays unlocked all the same.
    m_dragTouchId = kNoTouch;
    node(kTagPiece)->setPosition(kPieceHome);
}

}  // namespace velmora
