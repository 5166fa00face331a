/*
 * Sets up what the stages share and carries a stage from creation to play, door and exit.
 * initStage leaves the layer hidden and locked with its room built; once the enter transition
 * ends, touches are switched on and startGame shows the layer, starts the clock and lifts the
 * lock. From then on stageState holds the progress, and tapDoor compares it with the stage's
 * unlocked value to knock, open or finish. Children are found again by tag, so a room's own tags
 * must stay clear of 100 to 103.
 */
#include "stage/GameSceneDefault.h"

#include <string>

#include "common/CommonFunction.h"
#include "common/NativeCodeLauncher.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Runtime.h"

namespace velmora {

using engine::Vec2;

namespace {
// The index is the slot number: the key in itemSlots and the offset from kTagItemSlot0.
constexpr Vec2 kSlotPositions[3] = {{135, 94}, {201, 94}, {267, 94}};
}

bool GameSceneDefault::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    isLocked = true;
    stageNumber = 0;
    isMultiTouch = false;
    score = 0;
    clearTime = 0;
    selectedItem = kNoItem;
    // Slot number to item id. Ids must be 0 or more, because selectGameItem takes a negative one
    // for an empty slot.
    itemSlots = {{0, kNoItem}, {1, kNoItem}, {2, kNoItem}};
    setVisible(false);
    addCommonButton();
    addGoal();

    if (CommonFunction::is4inchHD()) {
        // Rooms are drawn for y 140-480; a tall screen shows the ceiling above
        // them instead of black. Untagged and under every stage z, so a
        // stage's tags and drawing order are as on the short screen.
        addPiece(*this, {.image = "d1_top.png", .position = {0, 480}, .anchor = {0, 0}, .z = kZCeiling});
    }

    auto footer = engine::Sprite::create("footer.png");
    footer->setAnchorPoint({0, 0});
    footer->setPosition({0, 0});
    addChild(std::move(footer), 10);

    // z 11 puts the cursor over the footer (10) and behind the item pictures (12). The layer owns
    // it; itemCursor only points to it.
    auto cursor = engine::Sprite::create("item_bg.png");
    cursor->setPosition(kSlotPositions[0]);
    cursor->setVisible(false);
    itemCursor = addChild(std::move(cursor), 11);

    for (int i = 0; i < 3; ++i) {
        auto slot = engine::Sprite::create("none.png");
        slot->setPosition(kSlotPositions[i]);
        addChild(std::move(slot), 12, kTagItemSlot0 + i);
    }
    return true;
}

// Call after init, which sets stageNumber back to 0, and once per layer, since each call adds
// another label.
void GameSceneDefault::setStageNumber(int n) {
    stageNumber = n;
    auto label = engine::Label::create("0", "scorefont.fnt");
    label->setString(std::to_string(n));
    label->setPosition({47, 95});
    addChild(std::move(label), 11);
}

void GameSceneDefault::addCommonButton() {
    const float y = CommonFunction::is4inchHD() ? 523 : 435;
    auto home = CommonFunction::commonButton("backhomebt.png", [this](engine::MenuItem* s) { goHome(s); });
    home->setPosition({5, y});
    auto restart = CommonFunction::commonButton("restartbt.png", [this](engine::MenuItem* s) { retryGame(s); });
    restart->setPosition({275, y});
    auto menu = engine::Menu::create();
    menu->addItem(std::move(home));
    menu->addItem(std::move(restart));
    menu->setPosition({0, 0});
    // Kept so that finishGame can switch the buttons off; it uses the pointer without a null
    // check.
    hudMenu = addChild(std::move(menu), 12);
}

void GameSceneDefault::addGoal() {
    const engine::Texture* sheet = engine::Sprite::picture("goal.png");
    engine::AnimationDef blink{.delaySeconds = 0.24f, .loops = engine::kLoopForever};
    // Three 30 by 30 cells side by side on the sheet; at 0.24 s a frame, one loop takes 0.72 s.
    for (float x : {0.0f, 30.0f, 60.0f}) blink.frames.push_back({sheet, {{x, 0}, {30, 30}}});
    auto goal = engine::Sprite::createEmpty();
    goal->setTag(kTagGoal);
    goal->setPosition({160, 240});
    goal->setVisible(false);
    goal->runAction(engine::animate(std::move(blink)));
    addChild(std::move(goal), 11);
}

void GameSceneDefault::changeGoalVisible(bool visible) {
    if (engine::Node* goal = getChildByTag(kTagGoal)) goal->setVisible(visible);
}

void GameSceneDefault::showGoal() {
    changeGoalVisible(true);
    isLocked = false;
}

// The lock holds until showGoal ends the sequence. tapDoor has by then moved stageState on to the
// finishing value, so without the lock a second tap during the fade would clear the stage.
void GameSceneDefault::startOpenDoorAction(int tag) {
    isLocked = true;
    engine::Node* door = getChildByTag(tag);
    if (!door) return;
    // kOpenDoor starts both hidden and at opacity 0, so it needs this as well as the fade.
    door->setVisible(true);
    door->runAction(engine::sequence(engine::call([this] { openDoor(); }), engine::fadeIn(0.3f),
                                     engine::call([this] { showGoal(); })));
}

void GameSceneDefault::openDoor() { CommonFunction::playSound("se_dopen"); }

void GameSceneDefault::unlock(int state) {
    CommonFunction::playSound("se_kacha");
    stageState = state;
}

void GameSceneDefault::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // isMultiTouch is read here once, and init resets it, so a stage that wants it must set it
    // after initStage and before the transition ends.
    setTouchMode(isMultiTouch ? engine::TouchMode::Set : engine::TouchMode::Single);
    setTouchEnabled(true);
    startGame();
}

void GameSceneDefault::startGame() {
    setVisible(true);
    elapsedTime = 0;
    m_clock = scheduleClock([this](float dt) { countTimer(dt); });
    isLocked = false;
}

void GameSceneDefault::countTimer(float dt) { elapsedTime += dt; }

void GameSceneDefault::stopSounds() { CommonFunction::stopSounds(); }

void GameSceneDefault::goHome(engine::MenuItem*) {
    unscheduleAllSteps();
    stopSounds();
    // Runs even when no ad has been shown, since the player can leave before the clear.
    NativeCodeLauncher::hideAstAd();
    CommonFunction::goHome();
}

void GameSceneDefault::retryGame(engine::MenuItem*) {
    unscheduleAllSteps();
    stopSounds();
    NativeCodeLauncher::hideAstAd();
    CommonFunction::startGame(stageNumber);
}

void GameSceneDefault::startNextGame(engine::MenuItem*) {
    NativeCodeLauncher::hideAstAd();
    CommonFunction::startNextGame(stageNumber);
}

void GameSceneDefault::showAds() { NativeCodeLauncher::showAstAd(); }

void GameSceneDefault::showOtherGame(engine::MenuItem*) { CommonFunction::showOthergame(); }

bool GameSceneDefault::inDoorZone(Vec2 p, float doorX) {
    // The left edge is out and the right edge in: for a door at 160, x 100 misses and x 220 hits.
    return atDoorHeight(p) && p.x > doorX - 60 && p.x <= doorX + 60;
}

bool GameSceneDefault::hits(int tag, Vec2 p) const {
    const engine::Node* n = getChildByTag(tag);
    return n && n->boundingBox().contains(p);
}

int GameSceneDefault::hitIndex(int firstTag, int count, Vec2 p) const {
    for (int i = 0; i < count; ++i)
        if (hits(firstTag + i, p)) return i;
    return -1;
}

// With `unlocked` 1, state 0 knocks, state 1 opens the door and becomes 2, and state 2 finishes.
// Any higher state does nothing.
void GameSceneDefault::tapDoor(int unlocked) {
    if (stageState < unlocked) {
        CommonFunction::playSound("se_don");
    } else if (stageState == unlocked) {
        startOpenDoorAction(kTagOpenDoor);
        stageState = unlocked + 1;
    } else if (stageState == unlocked + 1) {
        finishGame();
    }
}

void GameSceneDefault::tapDoorMarkingClear(int unlocked) {
    // Read before tapDoor, which may itself move the state to unlocked + 1; tested afterwards, the
    // opening tap would count as the finish. With `unlocked` 10, one tap goes from 10 to 11 and
    // the next finishes and sets 12.
    const bool finishing = stageState == unlocked + 1;
    tapDoor(unlocked);
    if (finishing) stageState = unlocked + 2;
}

bool GameSceneDefault::initStage(int number, std::span<const Piece> room) {
    // The qualified name skips virtual dispatch. A stage's own init calls initStage, so a plain
    // init() would call itself without end.
    if (!GameSceneDefault::init()) return false;
    setStageNumber(number);
    stageState = 0;
    buildRoom(room);
    return true;
}

void GameSceneDefault::buildRoom(std::span<const Piece> pieces) {
    for (const Piece& p : pieces) addPiece(*this, p);
}

// The scale is set, not multiplied, so repeated pops don't add up. The piece ends at 1 whatever
// its scale was before, and a missing tag is ignored.
void GameSceneDefault::popPiece(int tag, float swell, float seconds) {
    if (engine::Node* n = node(tag)) {
        n->setScale(swell);
        n->runAction(engine::scaleTo(seconds, 1.0f));
    }
}

}  // namespace velmora
