#include "stages/GameScene21.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kUnsolved = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagBoard = 8;
constexpr int kGreen = 5, kYellow = 6, kRed = 7;  // chip tags and item ids alike

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorLeft,
    kOpenDoor,
    {.tag = kTagBoard, .image = "d21_0.png", .position = {97, 410}, .anchor = {0, 0}},
    {.tag = kGreen, .image = "d21_1.png", .position = {48, 220}, .anchor = {0, 0}},
    {.tag = kYellow, .image = "d21_2.png", .position = {132, 216}, .anchor = {0, 0}},
    {.tag = kRed, .image = "d21_3.png", .position = {230, 224}, .anchor = {0, 0}},
};

constexpr struct {
    int tag;
    const char* item;
} kChips[] = {{kGreen, "item_greenc.png"}, {kYellow, "item_yellowc.png"}, {kRed, "item_redc.png"}};

// The board's order: red, yellow, green, red, yellow, red, yellow, red, green, yellow.
constexpr int kOrder[GameScene21::kSteps] = {kRed, kYellow, kGreen, kRed, kYellow, kRed, kYellow, kRed, kGreen, kYellow};
}  // namespace

bool GameScene21::init() { return initStage(21, kRoom); }

bool GameScene21::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    for (const auto& chip : kChips) {
        if (node(chip.tag)->isVisible() && hits(chip.tag, p)) {
            pickUpItem(chip.tag, chip.tag, chip.item);
            return true;
        }
    }
    if (inDoorZone(p)) {
        tapDoorMarkingClear(kUnlocked);
        return true;
    }
    checkTouchAddedGameItem(p);
    checkSequence();
    return true;
}

// A deselection (-1) is a wrong choice like any other, and a wrong choice
// never counts as the first step.
void GameScene21::checkSequence() {
    if (selectedItem == m_lastSelectedItem) return;
    if (m_sequenceProgress < kSteps && selectedItem == kOrder[m_sequenceProgress]) ++m_sequenceProgress;
    else m_sequenceProgress = 0;
    m_lastSelectedItem = selectedItem;
    // Entering it again later must not take an open door back to merely unlocked.
    if (m_sequenceProgress != kSteps || stageState != kUnsolved) return;
    unlock(kUnlocked);
    engine::Node* board = node(kTagBoard);
    board->runAction(engine::spawn(engine::moveTo(0.5f, board->position() + Vec2(0, 1)), engine::fadeOut(0.5f)));
}

}  // namespace velmora
