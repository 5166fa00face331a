#include "stages/GameScene28.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kPressing = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagPlaque = 11;
// Flaps: 12 and 15 open when tilted left, 13 and 16 when tilted right, 14 when tipped forward.
constexpr int kTagInnerLeftward = 12, kTagInnerRightward = 13, kTagTop = 14, kTagOuterLeft = 15,
              kTagOuterRight = 16;
constexpr int kTagTopButton = 21, kTagLeftButton = 22, kTagRightButton = 23;
constexpr int kButtons = 3;  // tags 21 to 23
constexpr double kFarTilt = 0.8;  // strictly beyond

constexpr Piece kRoom[] = {
    kBackdrop,
    {.image = "d28_0.png", .position = {160, 340}},  // the panel behind the door
    kClosedDoorCentre,
    // Once open, the door stands in front of the flaps on its face; the
    // plaque still hangs over its top.
    kOpenDoor.withZ(1),
    {.tag = kTagPlaque, .image = "d28_1.png", .position = {160, 430}, .anchor = {0.5f, 1}, .z = 1},
    // Each flap unfolds from its anchor edge, the panel's sides and top.
    {.tag = kTagInnerLeftward, .image = "d28_2.png", .position = {250, 340}, .anchor = {1, 0.5f}},
    {.tag = kTagInnerRightward, .image = "d28_3.png", .position = {70, 340}, .anchor = {0, 0.5f}},
    {.tag = kTagTop, .image = "d28_4.png", .position = {160, 430}, .anchor = {0.5f, 0}},
    {.tag = kTagOuterLeft, .image = "d28_5.png", .position = {70, 340}, .anchor = {1, 0.5f}},
    {.tag = kTagOuterRight, .image = "d28_6.png", .position = {250, 340}, .anchor = {0, 0.5f}},
    {.tag = kTagTopButton, .image = "d28_7.png", .position = {160, 460}},
    {.tag = kTagLeftButton, .image = "d28_7.png", .position = {40, 340}},
    {.tag = kTagRightButton, .image = "d28_7.png", .position = {280, 340}},
};
}  // namespace

bool GameScene28::init() {
    if (!initStage(28, kRoom)) return false;
    for (int tag : {kTagInnerLeftward, kTagInnerRightward, kTagOuterLeft, kTagOuterRight}) node(tag)->setScaleX(0);
    node(kTagTop)->setScaleY(0);
    setAccelerometerEnabled(true);
    return true;
}

bool GameScene28::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (int i = hitIndex(kTagTopButton, kButtons, p); i >= 0) {
        buttonAction(kTagTopButton + i);  // a button never reaches the door, solved or not
        return true;
    }
    if (inDoorZone(p)) tapDoor(kUnlocked);
    return true;
}

void GameScene28::accelerated(const engine::Acceleration& a) {
    if (!isVisible() || stageState != kPressing) return;
    // One flap set per sample, so a diagonal tilt shows the sideways flaps first.
    if (!m_xPositiveShown && a.x > kFarTilt) {
        unfold({kTagInnerRightward, kTagOuterRight});
        m_xPositiveShown = true;
    } else if (!m_xNegativeShown && a.x < -kFarTilt) {
        unfold({kTagInnerLeftward, kTagOuterLeft});
        m_xNegativeShown = true;
    } else if (!m_yPositiveShown && a.y > kFarTilt) {
        unfold({kTagTop});
        m_yPositiveShown = true;
    } else {
        return;
    }
    CommonFunction::playSound("se_sa");
}

void GameScene28::unfold(std::initializer_list<int> tags) {
    for (int tag : tags) node(tag)->runAction(engine::scaleTo(0.1f, 1, 1));
}

void GameScene28::buttonAction(int tag) {
    if (stageState != kPressing) return;
    engine::Node* button = node(tag);
    button->setOpacity(120);
    button->runAction(engine::fadeIn(0.2f));
    CommonFunction::playButtonSound();
    // A wrong press starts over, and does not count as the first of the next try.
    m_sequenceStep = tag == m_buttonSequence[static_cast<size_t>(m_sequenceStep)] ? m_sequenceStep + 1 : 0;
    if (m_sequenceStep < static_cast<int>(m_buttonSequence.size())) return;
    popPieces(kTagTopButton, kButtons);
    unlock(kUnlocked);
}

}  // namespace velmora
