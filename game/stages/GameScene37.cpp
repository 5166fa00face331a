/*
 * Runs a balancing puzzle with two gauges and a light switch. The scheduled enterframeAction moves
 * both gauges up or down according to m_lightOff, which flipSwitch toggles. A gauge's vertical
 * scale is its level, with no separate copy, so pressLock reads the scales straight from the nodes
 * to decide whether the lock opens.
 */
#include "stages/GameScene37.h"

#include <utility>

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

namespace {
enum State : int { kLocked = 0, kUnlocked = 1, kDoorOpen = 2, kFinished = 3 };
constexpr int kTagLockDown = 2, kTagLockUp = 3, kTagLeftGauge = 5, kTagLamp = 6, kTagLight = 7,
              kTagSwitchOff = 8, kTagSwitchOn = 9, kTagRightGauge = 10;
// Change per step. The left gauge fills in 100 steps, when the right is only at 0.5, so rising
// alone never puts both in the window. One solution is 160 steps with the light off (1.0 and 0.8),
// then 25 with it on (0.75 and 0.675).
constexpr double kLeftRise = 0.01, kRightRise = 0.005;
constexpr double kWindowLow = 0.6, kWindowHigh = 0.8;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    // Glass behind each gauge marks the band the lock wants.
    {.image = "d37_4.png", .position = {30, 258}, .anchor = {0.5f, 0}},
    {.image = "d37_4.png", .position = {290, 258}, .anchor = {0.5f, 0}},
    // The gauges start empty: their vertical scale is set after building.
    {.tag = kTagLeftGauge, .image = "d37_1.png", .position = {30, 260}, .anchor = {0.5f, 0}, .z = 1},
    {.tag = kTagRightGauge, .image = "d37_1.png", .position = {290, 260}, .anchor = {0.5f, 0}, .z = 1},
    {.image = "d37_0.png", .position = {30, 254}, .anchor = {0.5f, 0}, .z = 2},  // over the gauges' feet
    {.image = "d37_0.png", .position = {290, 254}, .anchor = {0.5f, 0}, .z = 2},
    {.tag = kTagLamp, .image = "d37_2.png", .position = {160, 406}, .anchor = {0.5f, 0}, .z = 1},
    {.tag = kTagLight, .image = "d37_3.png", .position = {160, 411}, .anchor = {0.5f, 0}, .z = 2},
    {.tag = kTagLockUp, .image = "d2_2.png", .position = {240, 340}},
    {.tag = kTagLockDown, .image = "d2_1.png", .position = {240, 340}, .shown = false},
    {.tag = kTagSwitchOn, .image = "d7_2.png", .position = {80, 340}},
    {.tag = kTagSwitchOff, .image = "d7_1.png", .position = {80, 340}, .shown = false},
};

// Formed and compared in double from the float scale, stored back as float:
// the edges of the lock's window depend on it.
float rise(float level, double by) { return level + by < 1 ? static_cast<float>(level + by) : 1.0f; }
float sink(float level, double by) { return level - by > 0 ? static_cast<float>(level - by) : 0.0f; }
// The float scale is widened to double here, so a level of 0.6f (about 0.60000002) is inside,
// while 0.8f (about 0.80000001) is just outside.
bool inWindow(double level) { return level >= kWindowLow && level <= kWindowHigh; }
}  // namespace

bool GameScene37::init() {
    if (!initStage(37, kRoom)) return false;
    // The gauges are anchored at their feet, so a growing scale extends them upward from here.
    node(kTagLeftGauge)->setScaleY(0);
    node(kTagRightGauge)->setScaleY(0);
    schedule([this](float dt) { enterframeAction(dt); }, kStepSeconds);
    return true;
}

bool GameScene37::stageTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location();
    if (hits(kTagSwitchOn, p)) {
        flipSwitch();
    } else if (stageState == kLocked && hits(kTagLockUp, p)) {
        pressLock();
    } else if (inDoorZone(p)) {
        tapDoorMarkingClear(kUnlocked);
    }
    return true;
}

// The switch keeps working after the lock is open; only the lock reads the gauges.
void GameScene37::flipSwitch() {
    engine::Node* light = node(kTagLight);
    // Ends a fade still running from a quick earlier tap, so that two fades don't work on the
    // light at once.
    light->stopAllActions();
    light->runAction(m_lightOff ? engine::fadeIn(0.2f) : engine::fadeOut(0.2f));
    node(kTagSwitchOn)->setVisible(m_lightOff);
    node(kTagSwitchOff)->setVisible(!m_lightOff);
    // Toggled only now because the fade and both visibility lines above read the state before the
    // tap.
    m_lightOff = !m_lightOff;
    CommonFunction::playSound("se_pi");
}

void GameScene37::pressLock() {
    // One gauge outside the window is enough to refuse; the press then only clicks and leaves the
    // levels as they are.
    if (!inWindow(node(kTagLeftGauge)->scaleY()) || !inWindow(node(kTagRightGauge)->scaleY())) {
        CommonFunction::playButtonSound();
        return;
    }
    node(kTagLockDown)->setVisible(true);
    node(kTagLockUp)->setVisible(false);
    unlock(kUnlocked);
}

void GameScene37::enterframeAction(float) {
    // The gauges keep moving while the door is unlocked or open and stop only at kFinished.
    if (!isVisible() || stageState >= kFinished) return;
    for (auto [tag, by] : {std::pair{kTagLeftGauge, kLeftRise}, std::pair{kTagRightGauge, kRightRise}}) {
        engine::Node* gauge = node(tag);
        const float level = gauge->scaleY();
        const float next = m_lightOff ? rise(level, by) : sink(level, by);
        // At a limit the clamp returns the same 0 or 1, so a resting gauge is not written again.
        if (next != level) gauge->setScaleY(next);
    }
}

}  // namespace velmora
