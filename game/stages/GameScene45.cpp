#include "stages/GameScene45.h"

#include <cmath>

#include "common/CommonFunction.h"

namespace velmora {

using engine::Rect;
using engine::Vec2;

namespace {
enum State : int { kSetting = 0, kUnlocked = 2, kDoorOpen = 3, kFinished = 4 };
constexpr int kTagSwitch = 6, kTagBar0 = 10, kTagCentre = 14;
constexpr const char* kSheet = "d43.png";

// Where each piece of the figure stands (lower-left corner), by key.
constexpr Vec2 kPieceAt[5] = {{214, 295}, {234, 355}, {294, 275}, {214, 275}, {229, 290}};
// Each bar's two states lie 20 points apart on the sheet; the centre's four in a 2 x 2 grid.
constexpr Rect sheetRect(int key, int state) {
    const float s = static_cast<float>(state);
    switch (key) {
        case 0: return {{20 * s, 0}, {20, 80}};
        case 1: return {{0, 90 + 20 * s}, {80, 20}};
        case 2: return {{40 + 20 * s, 0}, {20, 80}};
        case 3: return {{0, 130 + 20 * s}, {80, 20}};
        default: return {{state % 2 == 0 ? 95.0f : 165.0f, state < 2 ? 0.0f : 90.0f}, {70, 70}};
    }
}
constexpr Piece figurePiece(int key) {
    return {.tag = kTagBar0 + key, .image = kSheet, .position = kPieceAt[key], .anchor = {0, 0}, .z = 1,
            .frame = sheetRect(key, 0)};
}

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre.withZ(2),
    kOpenDoor.withZ(2),
    figurePiece(0), figurePiece(1), figurePiece(2), figurePiece(3), figurePiece(4),
    // The card showing the figure set.
    {.image = kSheet, .position = {50, 300}, .z = 1, .rotation = -20, .frame = {{245, 0}, {50, 100}}},
    {.tag = kTagSwitch, .image = "d7_2.png", .position = {80, 340}},
};

// The points a tap must come near, in the order they are tried: one on each
// bar 10 points in from an end, then the centre piece's middle.
constexpr Vec2 kTapPoints[5] = {{224, 365}, {304, 365}, {304, 285}, {224, 285}, {264, 325}};
constexpr std::array<int, 5> kSolved{0, 1, 0, 1, 1};
}  // namespace

bool GameScene45::init() { return initStage(45, kRoom); }

bool GameScene45::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState == kSetting && hits(kTagSwitch, p)) {
        if (m_lineStates == kSolved) {
            sprite(kTagSwitch)->setTexture("d7_1.png");
            unlock(kUnlocked);
        } else {
            CommonFunction::playButtonSound();
        }
        return true;
    }
    for (int key = 0; key < 5; ++key) {
        const Vec2 d = p - kTapPoints[key];
        if (std::hypot(d.x, d.y) <= reach) {
            tapLine(kTagBar0 + key);  // the figure takes the tap in every state
            return true;
        }
    }
    if (inDoorZone(p)) tapDoorMarkingClear(kUnlocked);
    return true;
}

void GameScene45::tapLine(int tag) {
    if (stageState > kSetting) return;
    CommonFunction::playButtonSound();
    const int key = tag - kTagBar0;
    m_lineStates[key] = (m_lineStates[key] + 1) % (tag == kTagCentre ? 4 : 2);
    auto* piece = sprite(tag);
    piece->setFrame(piece->texture(), sheetRect(key, m_lineStates[key]));
}

}  // namespace velmora
