#include "stages/GameScene36.h"

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kMoving = 0, kUnlocked = 1, kDoorOpen = 2 };

struct Strip {
    int tag;
    float top;  // from the door picture's top edge
    float y;
    float x0, step;  // x for column c is x0 + step * c
};
// Each strip's columns spread wider the higher it stands.
constexpr Strip kStrips[] = {
    {GameScene36::kTagTopStrip, 0, 353, 80, 80},
    {GameScene36::kTagMiddleStrip, 60, 293, 100, 60},
    {GameScene36::kTagBottomStrip, 120, 233, 120, 40},
};
// A strip of the closed door's picture; moveDoors sets its x.
constexpr Piece strip(const Strip& s) {
    return {.tag = s.tag, .image = "d1_0.png", .position = {160, s.y}, .anchor = {0.5f, 0}, .z = 1,
            .frame = {{0, s.top}, {110, 60}}};
}

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre.withTag(GameScene36::kTagWholeDoor).withShown(false),  // whole once the strips line up
    kOpenDoor,
    strip(kStrips[0]),
    strip(kStrips[1]),
    strip(kStrips[2]),
};

// Narrower on the right than the usual door zone.
bool inStripDoorZone(Vec2 p) { return GameSceneDefault::atDoorHeight(p) && p.x > 100 && p.x <= 200; }
}  // namespace

bool GameScene36::init() {
    if (!initStage(36, kRoom)) return false;
    for (int i = 0; i < 3; ++i)
        m_stopClamps[i] = addPiece(*this, {.image = "d36_0.png", .position = {160, kStrips[i].y + 30}, .z = 1,
                                         .shown = false});
    moveDoors();
    schedule([this](float dt) { enterframeAction(dt); }, kJumpSeconds);
    return true;
}

void GameScene36::enterframeAction(float) {
    if (isVisible() && stageState == kMoving) moveDoors();
}

void GameScene36::moveDoors() {
    for (int i = 0; i < 3; ++i) {
        int& column = m_stripColumns[i];
        if (m_stopPhase <= i) column = (column + 1) % 3;  // the stopped strips stay put
        node(kStrips[i].tag)->setPositionX(kStrips[i].x0 + kStrips[i].step * static_cast<float>(column));
    }
    showClamps();
}

// Clamps on the strips that stand still, so the player sees which are stopped.
void GameScene36::showClamps() {
    for (int i = 0; i < 3; ++i) {
        m_stopClamps[i]->setPositionX(node(kStrips[i].tag)->position().x);
        m_stopClamps[i]->setVisible(stageState == kMoving && m_stopPhase > i);
    }
}

bool GameScene36::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState != kMoving) {
        if (inStripDoorZone(p)) tapDoor(kUnlocked);
        return true;
    }
    if (p.y <= 140) return true;  // the footer does not stop the strips
    m_stopPhase = (m_stopPhase + 1) % 4;
    if (m_stopPhase == 3 && m_stripColumns == std::array{kMiddle, kMiddle, kMiddle}) {
        for (const Strip& s : kStrips) node(s.tag)->setVisible(false);
        node(kTagWholeDoor)->setVisible(true);
        popPiece(kTagWholeDoor, 1.1f);
        unlock(kUnlocked);
    } else if (m_stopPhase != 0) {
        CommonFunction::playSound("se_don");
    }
    showClamps();
    return true;
}

}  // namespace velmora
