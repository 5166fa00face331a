/*
 * A knock on the standing door starts an animated fall; once it lies flat, the key can be taken
 * and the near edge dragged upwards. stageTouchBegan picks the action from stageState, touchMoved
 * turns the finger's height into a door picture, and touchEnded drops the door again unless the
 * lift was completed. fallDoor chains showFallDoor, sceneVibration and endStopTouchMode through
 * timed actions, with isLocked held until the shake is over.
 */
#include "stages/GameScene20.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kStanding = 0, kFallen = 1, kLiftedWithKey = 2, kUnlocked = 3, kDoorOpen = 4 };
constexpr int kTagWedge = 15, kTagKey = 16;
constexpr int kItemKey = 5;

constexpr Piece kRoom[] = {
    kBackdrop,
    {.tag = 5, .image = "d19_0.png", .position = {80, 140}, .anchor = {0, 0}, .shown = false},
    {.tag = 6, .image = "d19_1.png", .position = {80, 190}, .anchor = {0, 0}, .shown = false},
    {.tag = kTagKey, .image = "d18_0.png", .position = {160, 320}},  // behind the standing door
    {.tag = 7, .image = "d19_2.png", .position = {80, 190}, .anchor = {0, 0}, .shown = false},
    {.tag = 8, .image = "d19_3.png", .position = {80, 190}, .anchor = {0, 0}, .shown = false},
    {.tag = 9, .image = "d19_4.png", .position = {80, 190}, .anchor = {0, 0}, .shown = false},
    kClosedDoorCentre.withTag(10),
    kOpenDoor,
    {.tag = kTagWedge, .image = "d19_5.png", .position = {112, 198}, .anchor = {0, 0}, .shown = false},
};

// The door's frame for a lifting finger at height y, before it stands.
int frameForHeight(float y) {
    // Heights are checked from the top down and the first match wins: y = 350 fails 400 and 360
    // but passes 320, giving frame 7. Frame 10 is not among the results; only a completed lift in
    // touchMoved shows it.
    if (y > 400) return 9;
    if (y > 360) return 8;
    if (y > 320) return 7;
    if (y > 220) return 6;
    return 5;
}
}  // namespace

bool GameScene20::init() { return initStage(20, kRoom); }

bool GameScene20::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    const Vec2 k = node(kTagKey)->position();
    if (stageState == kStanding) {
        if (inDoorZone(p)) {
            CommonFunction::playSound("se_don");
            fallDoor();
            return true;
        }
    } else if (stageState == kFallen) {
        // The near edge of the lying door; its right bound is strict.
        if (m_doorFrame == kFrameFlat && p.y > 145 && p.y <= 185 && p.x > 90 && p.x < 230) {
            m_isLifting = true;
            return true;
        }
        // With the key at (160, 320) this accepts x above 140 up to 180 and y above 305 up to 335.
        if (!m_isKeyTaken && p.y >= 160 && p.y > k.y - 15 && p.y <= k.y + 15 && p.x > k.x - 20 && p.x <= k.x + 20) {
            m_isKeyTaken = true;
            node(kTagKey)->setVisible(false);
            addGameItem(kItemKey, "item_key.png");
            return true;
        }
    } else if (inDoorZone(p)) {
        if (selectedItem == kItemKey) unlockWithItem(kItemKey, kUnlocked);
        else tapDoorMarkingClear(kUnlocked);
        return true;
    }
    if (m_isKeyTaken) checkTouchAddedGameItem(p);
    return true;
}

void GameScene20::touchMoved(const engine::Touch& touch) {
    if (stageState != kFallen || !m_isLifting) return;
    const float y = touch.location().y;
    int frame = frameForHeight(y);
    // Without the key the door stops at frame 9 however high the finger goes. Leaving kFallen here
    // is what keeps touchEnded from dropping the door.
    if (m_isKeyTaken && y > 450) {
        CommonFunction::playSound("se_ko");
        stageState = kLiftedWithKey;
        node(kTagWedge)->setVisible(true);
        frame = kFrameStanding;
    }
    if (frame != m_doorFrame) showFrame(frame);
}

void GameScene20::touchEnded(const engine::Touch&) {
    m_isLifting = false;
    if (stageState == kFallen) fallDoor();  // let go: it falls back unless it already lies flat
}

void GameScene20::fallDoor() {
    if (stageState > kFallen || m_doorFrame == kFrameFlat) return;
    // The lock lasts about 0.44 seconds: 0.2 for the delay and fade, 0.04 for the shake and 0.2 of
    // rest.
    isLocked = true;
    node(kFrameFlat)->runAction(engine::sequence(engine::delay(0.1f), engine::call([this] { showFallDoor(); }),
                                                 engine::fadeIn(0.1f), engine::call([this] { sceneVibration(); })));
}

void GameScene20::showFallDoor() {
    engine::Node* flat = node(kFrameFlat);
    flat->setOpacity(0);  // the fade-in starts from transparent
    flat->setVisible(true);
}

void GameScene20::sceneVibration() {
    showFrame(kFrameFlat);
    runAction(engine::sequence(engine::moveTo(0.02f, {0, -10}), engine::moveTo(0.02f, {0, 0}), engine::delay(0.2f),
                               engine::call([this] { endStopTouchMode(); })));
    CommonFunction::playSound("se_dosu");
    // Only the first fall moves the state on; a door dropped during a lift is already in kFallen.
    if (stageState == kStanding) stageState = kFallen;
}

void GameScene20::showFrame(int frame) {
    m_doorFrame = frame;
    // Frame numbers double as the tags of the door pieces, 5 to 10, so the two must be renumbered
    // together.
    for (int f = kFrameFlat; f <= kFrameStanding; ++f) node(f)->setVisible(f == frame);
}

}  // namespace velmora
