#include "stages/GameScene1.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

namespace {
enum State : int { kSwitchOff = 0, kSwitchOn = 1, kDoorOpen = 2 };
constexpr int kTagSwitchOn = 2, kTagSwitchOff = 3, kTagMark = 5;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorLeft,
    kOpenDoor,
    {.tag = kTagSwitchOff, .image = "d2_2.png", .position = {210, 315}, .anchor = {0, 0}},
    {.tag = kTagSwitchOn, .image = "d2_1.png", .position = {210, 315}, .anchor = {0, 0}, .shown = false},
    {.tag = kTagMark, .image = "d3_2.png", .position = {240, 294}, .anchor = {0, 0}},
};
}  // namespace

bool GameScene1::init() { return initStage(1, kRoom); }

bool GameScene1::stageTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location();
    // The off switch's box is tested even once it is hidden, so it shadows the
    // strip of the door zone it overlaps.
    if (hits(kTagSwitchOff, p)) {
        if (stageState != kSwitchOff) return true;
        node(kTagMark)->runAction(engine::fadeOut(0.3f));
        node(kTagSwitchOff)->setVisible(false);
        node(kTagSwitchOn)->setVisible(true);
        unlock(kSwitchOn);
    } else if (inDoorZone(p)) {
        tapDoor(kSwitchOn);
    }
    return true;
}

}  // namespace velmora
