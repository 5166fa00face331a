#include "stages/GameScene25.h"

#include "common/CommonFunction.h"
#include "stage/DragBox.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kRolling = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagLeftPiece = 5, kTagRightPiece = 6;
constexpr float kBottomY = 350, kTopY = 385;
constexpr float kLeftMinX = 41, kLeftMaxX = 76;
constexpr float kRightMinX = 245, kRightMaxX = 280;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    {.image = "d7_3.png", .position = {16, 325}, .anchor = {0, 0}},   // the left track
    {.image = "d7_4.png", .position = {218, 325}, .anchor = {0, 0}},  // the right track
    {.tag = kTagLeftPiece, .image = "d25_0.png", .position = {kLeftMinX, kBottomY}},
    {.tag = kTagRightPiece, .image = "d25_0.png", .position = {kRightMaxX, kBottomY}},
};

// Each ball is set in its top corner nearest the door.
constexpr Vec2 kLeftTarget{kLeftMaxX, kTopY};
constexpr Vec2 kRightTarget{kRightMinX, kTopY};
}  // namespace

bool GameScene25::init() {
    if (!initStage(25, kRoom)) return false;
    schedule([this](float dt) { enterframeAction(dt); });
    setAccelerometerEnabled(true);
    return true;
}

bool GameScene25::stageTouchBegan(const engine::Touch& touch) {
    if (inDoorZone(touch.location())) tapDoor(kUnlocked);
    return true;
}

void GameScene25::accelerated(const engine::Acceleration& a) {
    if (stageState != kRolling) return;
    // Fastest just past the threshold, slowing as the device nears its edge;
    // past 1 g it creeps back.
    double vx = 0;
    if (a.x > 0.5 && a.x < 1.1) vx = 4 * (1.0 - a.x);
    else if (a.x < -0.5 && a.x > -1.0) vx = 4 * (-1.0 - a.x);
    m_tiltVelocityX = static_cast<float>(vx);
    m_tiltVelocityY = a.y == 0 ? 0.0f : static_cast<float>(a.y * 0.7 * 3);
}

void GameScene25::enterframeAction(float) {
    // Samples arrive during the entering fade too; the balls wait for the room to show.
    if (!isVisible() || stageState != kRolling) return;
    if (!m_leftPieceSet && rollPiece(kTagLeftPiece, kLeftMinX, kLeftMaxX, kLeftTarget)) {
        m_leftPieceSet = true;
        node(kTagLeftPiece)->setPosition(kLeftTarget - Vec2{1, 0});  // it rests one point short
    }
    if (!m_rightPieceSet && rollPiece(kTagRightPiece, kRightMinX, kRightMaxX, kRightTarget)) m_rightPieceSet = true;
    if (m_leftPieceSet && m_rightPieceSet) {
        unlock(kUnlocked);
    }
}

// One step of a ball inside its track; true when this step set it on its target.
bool GameScene25::rollPiece(int tag, float minX, float maxX, Vec2 target) {
    engine::Node* piece = node(tag);
    const DragBox track{{minX, kBottomY}, {maxX, kTopY}};
    const Vec2 at = track.clamp(piece->position() + Vec2{m_tiltVelocityX, m_tiltVelocityY});
    piece->setPosition(at);
    if (at != target) return false;
    sprite(tag)->setTexture("d25_1.png");
    CommonFunction::playSound("se_ko");
    return true;
}

}  // namespace velmora
