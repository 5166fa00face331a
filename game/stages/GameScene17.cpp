#include "stages/GameScene17.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kLampOff = 0, kGaugeGrowing = 1, kGaugeReady = 2, kUnlocked = 3, kDoorOpen = 4, kFinished = 5 };
constexpr int kTagLitLamp = 2, kTagLamp = 3, kTagGauge = 5, kTagMarker = 6;
constexpr float kGaugeLeftX = 111, kGaugeLength = 98, kGaugeStartScale = 0.3f;
constexpr Vec2 kMarkerStart{111, 407}, kMarkerEnd{209, 407};

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    {.image = "d17_0.png", .position = {105, 409}, .anchor = {0, 0}},  // the gauge's track
    {.tag = kTagMarker, .image = "d17_2.png", .position = kMarkerStart, .anchor = {0, 0}, .shown = false},
    {.tag = kTagGauge, .image = "d17_1.png", .position = {kGaugeLeftX, 407}, .anchor = {0, 0}},
    // A wall lamp of the push button's size, so its box is the button's.
    {.tag = kTagLamp, .image = "d17_3.png", .position = {210, 315}, .anchor = {0, 0}},
    {.tag = kTagLitLamp, .image = "d17_4.png", .position = {210, 315}, .anchor = {0, 0}, .shown = false},
};
}  // namespace

bool GameScene17::init() {
    if (!initStage(17, kRoom)) return false;
    node(kTagGauge)->setScaleX(0);  // empty: it has no box to grab yet
    return true;
}

bool GameScene17::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    // The unlit lamp's box keeps answering after it is hidden, and it wins
    // over the door zone where the two overlap.
    if (hits(kTagLamp, p)) {
        if (stageState == kLampOff) lightLamp();
    } else if (stageState == kGaugeReady && hits(kTagGauge, p)) {
        m_isDragging = true;
    } else if (inDoorZone(p)) {
        tapDoorMarkingClear(kUnlocked);
    }
    return true;
}

void GameScene17::lightLamp() {
    node(kTagLamp)->setVisible(false);
    node(kTagLitLamp)->setVisible(true);
    CommonFunction::playButtonSound();
    node(kTagGauge)->runAction(engine::sequence(engine::scaleTo(1.2f, kGaugeStartScale, 1.0f),
                                                engine::call([this] { flagToTwo(); })));
    // The sheen sweeps the track to show which way the gauge fills.
    engine::Node* marker = node(kTagMarker);
    marker->setVisible(true);
    marker->runAction(engine::repeat(engine::sequence(engine::moveTo(1.0f, kMarkerEnd), engine::moveTo(0, kMarkerStart)),
                                     1500));
    stageState = kGaugeGrowing;
}

void GameScene17::flagToTwo() { stageState = kGaugeReady; }

void GameScene17::touchMoved(const engine::Touch& touch) {
    if (stageState != kGaugeReady || !m_isDragging) return;
    float r = (touch.location().x - kGaugeLeftX) / kGaugeLength;
    if (r >= 1) {
        unlock(kUnlocked);
        r = 1;
    } else if (static_cast<double>(r) < 0.3) {
        r = kGaugeStartScale;
    }
    node(kTagGauge)->setScaleX(r);
}

void GameScene17::touchEnded(const engine::Touch&) { m_isDragging = false; }

void GameScene17::touchCancelled(const engine::Touch&) { m_isDragging = false; }

}  // namespace velmora
