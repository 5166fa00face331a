/*
 * Tilt, pick-up, smash and press form a chain in which stageState lets each step through only
 * after the one before. accelerated slides the hammer in; stageTouchBegan then takes it, leaves
 * the smashing to breakGlass and finally unlocks the door from the button. Touches that match no
 * current step fall through to the door and then to the item bar.
 */
#include "stages/GameScene23.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int {
    kHammerAway = 0, kHammerIn = 1, kHammerTaken = 2, kGlassBroken = 3, kButtonPressed = 4, kDoorOpen = 5,
};
constexpr int kTagHammer = 5, kTagCase = 6, kTagShards = 7, kTagButton = 8;
constexpr int kItemHammer = 5;

// The case, its button and the shards sit over the footer, on item slot 2.
constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorLeft,
    kOpenDoor,
    {.tag = kTagHammer, .image = "d23_1.png", .position = {-100, 180}, .anchor = {0, 0}},
    {.tag = kTagCase, .image = "d23_2.png", .position = {240, 66}, .anchor = {0, 0}, .z = 13},
    {.tag = kTagButton, .image = "d2_2.png", .position = {247, 69}, .anchor = {0, 0}, .z = 13, .shown = false},
    {.tag = kTagShards, .image = "d23_3.png", .position = {232, 66}, .anchor = {0, 0}, .z = 13, .shown = false,
     .opacity = 0},
};
}  // namespace

bool GameScene23::init() {
    if (!initStage(23, kRoom)) return false;
    setAccelerometerEnabled(true);
    return true;
}

void GameScene23::accelerated(const engine::Acceleration& a) {
    // Samples come during the entering fade too; the hammer waits for the room to show.
    if (stageState != kHammerAway || !isVisible()) return;
    // Both bounds are strict: 0.8 brings the hammer in, while 0.7 and 1.0 do not.
    if (!(a.x > 0.7 && a.x < 1.0)) return;
    engine::Node* hammer = node(kTagHammer);
    hammer->runAction(engine::moveTo(0.2f, {20, hammer->position().y}));
    CommonFunction::playSound("se_sa");
    // Set at once rather than when the slide ends, so the next sample can't start it again.
    stageState = kHammerIn;
}

bool GameScene23::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState == kHammerIn && hits(kTagHammer, p)) {
        pickUpItem(kTagHammer, kItemHammer, "item_hammer.png");
        stageState = kHammerTaken;
    } else if (stageState == kHammerTaken && selectedItem == kItemHammer && hits(kTagCase, p)) {
        breakGlass();
    } else if (stageState == kGlassBroken && hits(kTagButton, p)) {
        unlock(kButtonPressed);
        sprite(kTagButton)->setTexture("d2_1.png");
    } else if (inDoorZone(p)) {
        tapDoorMarkingClear(kButtonPressed);
    } else {
        checkTouchAddedGameItem(p);
    }
    return true;
}

void GameScene23::breakGlass() {
    deleteGameItem(kItemHammer);
    node(kTagCase)->setVisible(false);
    // The button has been in the room, hidden, since init; the kGlassBroken test keeps it from
    // being pressed before this.
    node(kTagButton)->setVisible(true);
    engine::Node* shards = node(kTagShards);
    shards->setVisible(true);
    shards->setOpacity(255);  // they show at full strength as they start to fall
    // The target is absolute: going from y 66 to -50 is a drop of 116 points in 0.2 seconds, with
    // x kept at 232.
    shards->runAction(engine::spawn(engine::moveTo(0.2f, {232, -50}), engine::fadeOut(0.2f)));
    CommonFunction::playSound("se_parin");
    stageState = kGlassBroken;
}

}  // namespace velmora
