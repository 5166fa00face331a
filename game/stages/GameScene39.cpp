#include "stages/GameScene39.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"
#include "stage/RaisedBoards.h"

namespace velmora {

namespace {
enum State : int { kSetting = 0, kDoorShown = 1, kDoorOpen = 2, kFinished = 3 };
constexpr int kTagDoor = 2, kTagBar = 5, kTagBoard0 = 20, kTagButton0 = 30;
constexpr int kBoards = 4;

// Each lamp flashes at every multiple of its period; the boards ask for the
// counts per cycle of the lamps in their colours: blue 4, green 5, yellow 8, red 6.
struct Lamp {
    int period;
    int tag;
};
constexpr Lamp kLamps[] = {{30, 10}, {50, 11}, {40, 12}, {25, 13}};

constexpr const char* kBoardImage[kBoards] = {"d33_5.png", "d39_10.png", "d39_9.png", "d39_8.png"};

constexpr Piece board(int i) { return raisedBoard(kTagBoard0, i, kBoardImage[i]).withZ(1); }
constexpr Piece button(int i) { return boardButton(kTagButton0, i); }

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d39_0.png", .position = {160, 416}, .z = 1},  // the progress bar's frame
    {.tag = kTagBar, .image = "d39_1.png", .position = {60, 417}, .anchor = {0, 0.5f}, .z = 2},
    // Unlit lamps, each with its shape, which the window of its board repeats.
    {.image = "d39_11.png", .position = {140, 380}, .z = 1},
    {.image = "d39_12.png", .position = {180, 380}, .z = 1},
    {.image = "d39_13.png", .position = {100, 360}, .z = 1},
    {.image = "d39_14.png", .position = {220, 360}, .z = 1},
    // Their flashes, one point higher: red, blue, green, yellow.
    {.tag = 10, .image = "d39_3.png", .position = {140, 381}, .z = 1, .opacity = 0},
    {.tag = 11, .image = "d39_4.png", .position = {180, 381}, .z = 1, .opacity = 0},
    {.tag = 12, .image = "d39_5.png", .position = {100, 361}, .z = 1, .opacity = 0},
    {.tag = 13, .image = "d39_6.png", .position = {220, 361}, .z = 1, .opacity = 0},
    board(0), board(1), board(2), board(3),
    {.image = "d39_7.png", .position = {160, 305}, .z = 2},  // the cover with the boards' windows
    {.image = "d39_15.png", .position = {160, 343}, .z = 2},  // the lamps' shapes over the windows
    button(0), button(1), button(2), button(3),
    kClosedDoorCentre.withTag(kTagDoor).withZ(5).withShown(false),
    kOpenDoor.withZ(5),
};
}  // namespace

bool GameScene39::init() {
    if (!initStage(39, kRoom)) return false;
    node(kTagBar)->setScaleX(0);
    for (int i = 0; i < kBoards; ++i) node(kTagBoard0 + i)->setScaleY(0);
    schedule([this](float dt) { enterframeAction(dt); }, kStepSeconds);
    return true;
}

bool GameScene39::stageTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location();
    if (stageState != kSetting) {
        if (inDoorZone(p)) tapDoorMarkingClear(kDoorShown);
        return true;
    }
    // No knock while the boards are set: the door is not there yet.
    if (int i = hitIndex(kTagButton0, kBoards, p); i >= 0) changeBoardHeight(i);
    return true;
}

void GameScene39::enterframeAction(float) {
    if (!isVisible() || stageState != kSetting) return;
    m_blinkTick = (m_blinkTick + 1) % kCycle;
    node(kTagBar)->setScaleX(static_cast<float>(m_blinkTick) / 200.0f);
    if (m_blinkTick == 0) return;
    for (const Lamp& lamp : kLamps) {
        if (m_blinkTick % lamp.period != 0) continue;
        engine::Node* flash = node(lamp.tag);
        flash->setOpacity(255);
        flash->runAction(engine::fadeOut(0.2f));
    }
}

void GameScene39::changeBoardHeight(int index) {
    if (!raiseBoard(*this, kTagBoard0, m_boardHeights, index, kCode)) {
        CommonFunction::playButtonSound();
        return;
    }
    stageState = kDoorShown;
    node(kTagBar)->setScaleX(1);
    node(kTagDoor)->setVisible(true);
    CommonFunction::playSound("se_dosu");
}

}  // namespace velmora
