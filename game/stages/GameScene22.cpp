#include "stages/GameScene22.h"

#include <algorithm>

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kPressing = 0, kAllDown = 1, kDoorOpen = 2 };
constexpr int kTagButton0 = 5;  // button i has tag 5 + i

// Buttons 0 to 2 on the right, 3 to 5 on the left, from the bottom up.
constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorLeft,
    kOpenDoor,
    {.tag = 5, .image = "d2_2.png", .position = {220, 265}, .anchor = {0, 0}},
    {.tag = 6, .image = "d2_2.png", .position = {220, 315}, .anchor = {0, 0}},
    {.tag = 7, .image = "d2_2.png", .position = {220, 365}, .anchor = {0, 0}},
    {.tag = 8, .image = "d7_2.png", .position = {60, 265}, .anchor = {0, 0}},
    {.tag = 9, .image = "d7_2.png", .position = {60, 315}, .anchor = {0, 0}},
    {.tag = 10, .image = "d7_2.png", .position = {60, 365}, .anchor = {0, 0}},
};

const char* upImage(int i) { return i < 3 ? "d2_2.png" : "d7_2.png"; }
const char* downImage(int i) { return i < 3 ? "d2_1.png" : "d7_1.png"; }
}  // namespace

bool GameScene22::init() {
    if (!initStage(22, kRoom)) return false;
    m_step = schedule([this](float dt) { enterframeAction(dt); });
    return true;
}

bool GameScene22::stageTouchBegan(const engine::Touch& touch) {
    // A second finger that lands while the first is held still is not a tap.
    if (m_heldTouchId != kNoTouch) return true;
    m_heldTouchId = touch.id();
    const Vec2 p = touch.location();
    if (stageState == kPressing) {
        if (int i = hitIndex(kTagButton0, kButtons, p); i >= 0) {
            pressButton(i);
            return true;
        }
    }
    if (inDoorZone(p)) tapDoor(kAllDown);
    return true;
}

void GameScene22::pressButton(int i) {
    // A button already down keeps counting from its first tap.
    if (m_pressFrames[i] == 0) {
        m_pressFrames[i] = 1;
        sprite(kTagButton0 + i)->setTexture(downImage(i));
        CommonFunction::playButtonSound();
    }
    if (std::all_of(m_pressFrames.begin(), m_pressFrames.end(), [](int f) { return f != 0; })) {
        unschedule(m_step);  // all six stay down from now on
        unlock(kAllDown);
    }
}

void GameScene22::touchMoved(const engine::Touch& touch) {
    if (touch.id() == m_heldTouchId) m_heldTouchId = kNoTouch;
}

// Whichever touch ends frees the guard. A cancel is not handled, so a
// cancelled held touch keeps it until the next touch ends.
void GameScene22::touchEnded(const engine::Touch&) { m_heldTouchId = kNoTouch; }

void GameScene22::enterframeAction(float) {
    for (int i = 0; i < kButtons; ++i) {
        if (m_pressFrames[i] == 0) continue;
        if (++m_pressFrames[i] > kDownFrames) {
            sprite(kTagButton0 + i)->setTexture(upImage(i));
            m_pressFrames[i] = 0;
        }
    }
}

}  // namespace velmora
