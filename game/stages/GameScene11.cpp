/*
 * Lets the player drag an object around a room and, with it close enough to the switch, make it
 * vanish. While the object is there, a touch must first fall near it; the touch then pulls the
 * switch, starts a drag or goes on to the door test. During a drag the shadow and floor mark
 * follow the object. Pulling the switch sets isLocked and runs one action sequence, whose last
 * call unlocks the door and clears isLocked.
 */
#include "stages/GameScene11.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"
#include "stage/DragBox.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kObjectInRoom = 0, kObjectGone = 1, kDoorOpen = 2 };
constexpr int kTagObject = 5, kTagShadow = 6, kTagFloorMark = 7, kTagSwitch = 8;
// Only touches this close to the object count, the switch included.
constexpr float kReach = 90;
constexpr DragBox kObjectTravel{{40, 180}, {280, 440}};
constexpr Vec2 kShadowOffset{0, 10};

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    {.tag = kTagFloorMark, .image = "d11_2.png", .position = {50, 167}},
    {.tag = kTagSwitch, .image = "d11_3.png", .position = {160, 460}, .anchor = {0.5f, 0}},
    {.tag = kTagObject, .image = "d11_0.png", .position = {50, 180}},
    {.tag = kTagShadow, .image = "d11_1.png", .position = Vec2{50, 180} + kShadowOffset},
};
}  // namespace

bool GameScene11::init() { return initStage(11, kRoom); }

bool GameScene11::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    const Vec2 o = node(kTagObject)->position();
    if (stageState == kObjectInRoom) {
        // For a touch on the switch at (160, 460), an object at (160, 380) is 80 away and passes,
        // but one at (160, 370) is exactly 90 away and fails.
        if (CommonFunction::getDistance(o, p) >= kReach) return true;  // out of reach: not even a knock
        // This comes before the grab test because the two areas can overlap: an object at (160,
        // 440) can be grabbed up to y = 460, yet a touch at (160, 455) has to pull the switch.
        if (p.y > 450 && p.y <= 480 && p.x > 140 && p.x <= 180) {
            pullSwitch();
            return true;
        }
        if (p.x > o.x - 20 && p.x < o.x + 20 && p.y > o.y - 20 && p.y < o.y + 20) {
            m_isDragging = true;
            return true;
        }
    }
    if (inDoorZone(p)) tapDoor(kObjectGone);
    return true;
}

void GameScene11::touchMoved(const engine::Touch& touch) {
    if (stageState != kObjectInRoom || !m_isDragging) return;
    const Vec2 at = kObjectTravel.clamp(touch.location());
    node(kTagObject)->setPosition(at);
    node(kTagShadow)->setPosition(at + kShadowOffset);
    node(kTagFloorMark)->setPositionX(at.x);  // it stays on the floor
}

void GameScene11::touchEnded(const engine::Touch&) { m_isDragging = false; }

void GameScene11::touchCancelled(const engine::Touch&) { m_isDragging = false; }

void GameScene11::pullSwitch() {
    isLocked = true;
    auto toggleShadow = [this] { return engine::call([this] { changeShadowVisible(); }); };
    // Three toggles, an odd number, leave the visible shadow hidden. The steps take 0.9 seconds in
    // all before hideObject runs.
    node(kTagSwitch)->runAction(engine::sequence(
        engine::moveTo(0.3f, {160, 450}), engine::call([this] { lightOn(); }), engine::delay(0.1f), toggleShadow(),
        engine::delay(0.1f), toggleShadow(), engine::delay(0.1f), toggleShadow(), engine::delay(0.1f),
        engine::moveTo(0.1f, {160, 460}), engine::delay(0.1f), engine::call([this] { hideObject(); })));
}

void GameScene11::lightOn() { CommonFunction::playButtonSound(); }

void GameScene11::changeShadowVisible() {
    engine::Node* shadow = node(kTagShadow);
    shadow->setVisible(!shadow->isVisible());
}

void GameScene11::hideObject() {
    unlock(kObjectGone);
    isLocked = false;
    node(kTagObject)->runAction(engine::fadeOut(0.2f));
    node(kTagShadow)->setVisible(false);
    node(kTagFloorMark)->runAction(engine::fadeOut(0.2f));
}

}  // namespace velmora
