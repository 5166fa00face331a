#include "stages/GameScene49.h"

#include "common/CommonFunction.h"
#include "stage/DragBox.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kSearching = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagDoor = 2, kTagViewer = 5;
constexpr int kTagButton = 10, kTagLeftSwitch = 11, kTagMiddleSwitch = 12;
constexpr int kTagFirstPiece = 10, kTagLastPiece = 15;  // the switches, the button and the lamps
// The viewer is held by its rim; its middle lets taps through to what it shows.
constexpr float kRimInner = 18, kRimOuter = 55;
constexpr float kWindow = 36;  // what lies closer than this to the centre shows
constexpr DragBox kViewerTravel{{55, 285}, {265, 400}};

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre.withTag(kTagDoor).withZ(3).withShown(false),
    kOpenDoor.withZ(3).withOpacity(255),  // it appears at once rather than fading in
    {.tag = kTagViewer, .image = "d49.png", .position = {260, 300}, .z = 2},
    {.tag = kTagButton, .image = "d2_2.png", .position = {260, 300}, .z = 1},
    {.tag = kTagLeftSwitch, .image = "d7_2.png", .position = {60, 300}, .z = 1, .shown = false},
    {.tag = kTagMiddleSwitch, .image = "d7_2.png", .position = {160, 300}, .z = 1, .shown = false},
    {.tag = 15, .image = "d39_3.png", .position = {260, 360}, .z = 1, .shown = false},
    {.tag = 13, .image = "d39_4.png", .position = {60, 360}, .z = 1, .shown = false},
    {.tag = 14, .image = "d39_4.png", .position = {160, 360}, .z = 1, .shown = false},
};
}  // namespace

bool GameScene49::init() {
    if (!initStage(49, kRoom)) return false;
    // The pieces are drawn only through the viewer's window, never past its rim.
    for (int tag = kTagFirstPiece; tag <= kTagLastPiece; ++tag)
        node(tag)->setClipCircle(node(kTagViewer)->position(), kWindow);
    return true;
}

bool GameScene49::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState != kSearching) {
        if (inDoorZone(p)) tapDoor(kUnlocked);  // no knock before: there is no door to knock on
        return true;
    }
    if (m_dragTouchId != kNoTouch) return true;  // one finger holds the viewer; others are ignored
    const Vec2 centre = node(kTagViewer)->position();
    const float d = CommonFunction::getDistance(p, centre);
    if (d >= kRimInner && d <= kRimOuter) {
        m_dragOffset = p - centre;
        m_dragTouchId = touch.id();
        return true;
    }
    auto counts = [&](int tag) { return node(tag)->isVisible() && hits(tag, p); };
    if (counts(kTagButton)) {
        sprite(kTagButton)->setTexture(m_buttonDown ? "d2_2.png" : "d49_1.png");  // down looks pushed in, not lit
        m_buttonDown = !m_buttonDown;
    } else if (counts(kTagLeftSwitch)) {
        sprite(kTagLeftSwitch)->setTexture(m_leftSwitchOn ? "d7_2.png" : "d7_1.png");
        m_leftSwitchOn = !m_leftSwitchOn;
    } else if (counts(kTagMiddleSwitch)) {
        sprite(kTagMiddleSwitch)->setTexture(m_middleSwitchOn ? "d7_2.png" : "d7_1.png");
        m_middleSwitchOn = !m_middleSwitchOn;
    } else {
        return true;
    }
    checkButton();
    return true;
}

void GameScene49::checkButton() {
    if (m_leftSwitchOn && m_middleSwitchOn && !m_buttonDown) {
        unlock(kUnlocked);
        node(kTagDoor)->setVisible(true);
        node(kTagViewer)->setVisible(false);
        node(kTagLeftSwitch)->setVisible(false);
        // With the viewer gone, what it showed is seen whole.
        for (int tag = kTagFirstPiece; tag <= kTagLastPiece; ++tag) node(tag)->setClipCircle({}, 0);
    } else {
        CommonFunction::playButtonSound();
    }
}

void GameScene49::touchMoved(const engine::Touch& touch) {
    if (stageState != kSearching || m_dragTouchId == kNoTouch || touch.id() != m_dragTouchId) return;
    const Vec2 centre = kViewerTravel.clamp(touch.location() - m_dragOffset);
    node(kTagViewer)->setPosition(centre);
    showThroughViewer(centre);
}

void GameScene49::showThroughViewer(Vec2 centre) {
    for (int tag = kTagFirstPiece; tag <= kTagLastPiece; ++tag) {
        engine::Node* piece = node(tag);
        piece->setVisible(CommonFunction::getDistance(piece->position(), centre) < kWindow);
        piece->setClipCircle(centre, kWindow);
    }
}

void GameScene49::touchEnded(const engine::Touch& touch) {
    if (stageState == kSearching && m_dragTouchId != kNoTouch && touch.id() == m_dragTouchId) touchCancelled(touch);
}

void GameScene49::touchCancelled(const engine::Touch&) { m_dragTouchId = kNoTouch; }

}  // namespace velmora
