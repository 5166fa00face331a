#include "stages/GameScene30.h"

#include <cstdlib>

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kSwiping = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagPoster = 5, kTagMark0 = 11;  // marks 11 to 16, one per swipe
// A swipe is a jump of more than 16 points between two reports, within 15 of straight.
constexpr int kMinStep = 16, kMaxDrift = 15;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor.withZ(1),  // the poster is pinned to the door: open, the leaf takes it away
    {.tag = kTagPoster, .image = "d30_0.png", .position = {160, 330}},
    {.tag = kTagMark0, .image = "d30_1.png", .position = {40, 261}, .z = 1, .shown = false},
    {.tag = kTagMark0 + 1, .image = "d30_3.png", .position = {281, 401}, .z = 1, .shown = false},
    {.tag = kTagMark0 + 2, .image = "d30_2.png", .position = {40, 332}, .z = 1, .shown = false},
    {.tag = kTagMark0 + 3, .image = "d30_3.png", .position = {39, 401}, .z = 1, .shown = false},
    {.tag = kTagMark0 + 4, .image = "d30_4.png", .position = {280, 332}, .z = 1, .shown = false},
    {.tag = kTagMark0 + 5, .image = "d30_1.png", .position = {281, 261}, .z = 1, .shown = false},
};
}  // namespace

bool GameScene30::init() { return initStage(30, kRoom); }

bool GameScene30::stageTouchBegan(const engine::Touch& touch) {
    if (m_swipeTouchId != kNoTouch) return true;  // a second finger is ignored, door included
    m_swipeTouchId = touch.id();
    const Vec2 p = touch.location();
    m_lastTouchX = engine::truncToInt(p.x);
    m_lastTouchY = engine::truncToInt(p.y);
    if (inDoorZone(p)) tapDoor(kUnlocked);  // knocks, and the same touch may still swipe
    return true;
}

void GameScene30::touchMoved(const engine::Touch& touch) {
    if (m_swipeTouchId != kNoTouch && touch.id() == m_swipeTouchId) swipeAction(touch.location());
}

void GameScene30::touchEnded(const engine::Touch& touch) {
    if (touch.id() != m_swipeTouchId) return;
    swipeAction(touch.location());
    releaseTouch();
}

void GameScene30::touchCancelled(const engine::Touch&) { releaseTouch(); }

void GameScene30::releaseTouch() {
    m_swipeTouchId = kNoTouch;
    m_swipeTaken = false;
}

void GameScene30::swipeAction(Vec2 point) {
    if (stageState != kSwiping || m_swipeTaken) return;
    // Measured from the previous report, not from where the touch began: a slow drag never swipes.
    const int dy = engine::truncToInt(point.y - static_cast<float>(m_lastTouchY));
    const int dx = engine::truncToInt(point.x - static_cast<float>(m_lastTouchX));
    m_lastTouchX = engine::truncToInt(point.x);
    m_lastTouchY = engine::truncToInt(point.y);
    int direction;
    if (dy > kMinStep && std::abs(dx) <= kMaxDrift) direction = kUp;
    else if (dy < -kMinStep && std::abs(dx) <= kMaxDrift) direction = kDown;
    else if (dx > kMinStep && std::abs(dy) <= kMaxDrift) direction = kRight;
    else if (dx < -kMinStep && std::abs(dy) <= kMaxDrift) direction = kLeft;
    else return;  // too short or diagonal: the touch may still swipe later

    m_swipeTaken = true;
    if (direction == swipeSequence[static_cast<size_t>(m_swipeCount)]) {
        ++m_swipeCount;
        if (m_swipeCount < static_cast<int>(swipeSequence.size())) CommonFunction::playSound("se_buon");
        node(kTagMark0 - 1 + m_swipeCount)->setVisible(true);
    } else if (m_swipeCount > 0) {
        for (int i = 0; i < static_cast<int>(swipeSequence.size()); ++i) node(kTagMark0 + i)->setVisible(false);
        m_swipeCount = 0;
        CommonFunction::playButtonSound();
    }
    if (m_swipeCount == static_cast<int>(swipeSequence.size())) {
        unlock(kUnlocked);
    }
}

}  // namespace velmora
