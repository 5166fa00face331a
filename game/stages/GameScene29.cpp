#include "stages/GameScene29.h"

#include <string>

#include "common/CommonFunction.h"
#include "engine/Action.h"
#include "stage/DragBox.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kSetting = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagPot = 5, kTagShadow = 6, kTagPanel0 = 11;
constexpr std::array<int, 4> kCode{0, 5, 3, 4};
constexpr Vec2 kDigitAt[] = {{49, 418}, {123, 418}, {197, 418}, {271, 418}};
// Dropped from higher than this the pot lands hard enough to thud.
constexpr int kThudSpeed = 10;
// Where the held pot may go: never below the floor.
constexpr DragBox kPotTravel{{30, GameScene29::floorY}, {290, 435}};

constexpr Piece kPanels[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    {.tag = kTagPanel0, .image = "d29_5.png", .position = {49, 420}},
    {.tag = kTagPanel0 + 1, .image = "d29_5.png", .position = {123, 420}},
    {.tag = kTagPanel0 + 2, .image = "d29_5.png", .position = {197, 420}},
    {.tag = kTagPanel0 + 3, .image = "d29_5.png", .position = {271, 420}},
};
// Added after the digits: the shadow on the floor, the pot 24 points above it.
constexpr Piece kPot[] = {
    {.tag = kTagShadow, .image = "d29_1.png", .position = {60, 176}},
    {.tag = kTagPot, .image = "d29_0.png", .position = {60, GameScene29::floorY}},
};
// Over panel 0 the region stays the oval's; this makes it read as a 0 there.
constexpr Piece kZeroShadow{.image = "d29_6.png", .position = {60, 176}, .shown = false};

// Held high over panels 1 to 3 the shadow takes the shape of 2, 4 and 3; over
// panel 0, and anywhere lower, it is the plain oval of 1.
int regionUnder(int x, int y) {
    if (x <= 79 || y <= 429) return 1;
    if (x <= 159) return 2;
    if (x <= 239) return 4;
    return 3;
}
}  // namespace

bool GameScene29::init() {
    if (!initStage(29, kPanels)) return false;
    m_panelDigits.build(*this, std::span<const Vec2, 4>(kDigitAt), {1, 1, 1, 1});
    buildRoom(kPot);
    m_zeroShadow = addPiece(*this, kZeroShadow);
    schedule([this](float dt) { enterframeAction(dt); });
    return true;
}

bool GameScene29::stageTouchBegan(const engine::Touch& touch) {
    if (m_dragTouchId != kNoTouch) return true;  // while the pot is held nothing else answers
    const Vec2 p = touch.location();
    if (hits(kTagPot, p)) {
        m_fallSpeed = 0;
        m_dragTouchId = touch.id();
        return true;
    }
    if (int i = hitIndex(kTagPanel0, 4, p); i >= 0) {
        tapPanel(i);
        return true;
    }
    if (inDoorZone(p)) tapDoor(kUnlocked);
    return true;
}

void GameScene29::touchMoved(const engine::Touch& touch) {
    if (m_dragTouchId == kNoTouch || touch.id() != m_dragTouchId) return;
    const Vec2 p = kPotTravel.clamp(touch.location());
    node(kTagPot)->setPosition(p);
    node(kTagShadow)->setPositionX(p.x);  // the shadow stays on the floor
}

void GameScene29::touchEnded(const engine::Touch& touch) {
    if (touch.id() != m_dragTouchId) return;
    m_dragTouchId = kNoTouch;  // the pot falls from the next frame on
}

void GameScene29::touchCancelled(const engine::Touch&) { m_dragTouchId = kNoTouch; }

void GameScene29::enterframeAction(float) {
    engine::Node* pot = node(kTagPot);
    const int x = engine::truncToInt(pot->position().x), y = engine::truncToInt(pot->position().y);
    const int region = regionUnder(x, y);
    m_zeroShadow->setPositionX(node(kTagShadow)->position().x);
    m_zeroShadow->setVisible(x <= 79 && y > 429);
    if (region != m_shadowRegion) {
        m_shadowRegion = region;
        sprite(kTagShadow)->setTexture("d29_" + std::to_string(region) + ".png");
    }
    if (m_dragTouchId != kNoTouch || y <= floorY) return;
    m_fallSpeed += 2;
    const int landed = std::max(y - m_fallSpeed, static_cast<int>(floorY));
    pot->setPositionY(static_cast<float>(landed));
    if (landed == floorY && m_fallSpeed > kThudSpeed) CommonFunction::playSound("se_dosu");
}

void GameScene29::tapPanel(int index) {
    if (!pressCodePanel(m_panelDigits, index, kCode, kSetting)) return;
    popPieces(kTagPanel0, 4);
    unlock(kUnlocked);
}

}  // namespace velmora
