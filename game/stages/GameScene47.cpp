#include "stages/GameScene47.h"

#include <algorithm>

#include "common/CommonFunction.h"

namespace velmora {

using engine::Vec2;

namespace {
enum State : int { kMarkers = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagPressedButton = 2, kTagButton = 3, kTagDoor = 5;
constexpr int kTagObject0 = 10;  // object i is tag 10 + i
constexpr int kTagMarker0 = 20;  // the marker of column k is tag 20 + k
// The marker over each object's column, objects 0 to 4 from the slowest faller.
constexpr int kMarkerOverObject[] = {kTagMarker0 + 1, kTagMarker0, kTagMarker0 + 3, kTagMarker0 + 4,
                                     kTagMarker0 + 2};
constexpr float kFloor = 180, kCeiling = 400;
constexpr float kMarkerLow = 260, kMarkerStep = 30, kMarkerSpan = 150;  // 260, 290 ... 380, then 260

constexpr float columnX(int k) { return 40.0f + 60.0f * k; }
constexpr Piece stand(int k) { return {.image = "d29_1.png", .position = {columnX(k), 156}, .z = 1}; }
// Each marker has its own outline as well as its tint, to tell them apart in grey.
constexpr const char* kMarkerImage[] = {"d47_4.png", "d47_5.png", "d47_6.png", "d47_7.png", "d47_8.png"};
constexpr Piece marker(int k) {
    return {.tag = kTagMarker0 + k, .image = kMarkerImage[k], .position = {columnX(k), kMarkerLow}, .z = 1};
}


// From left to right the columns hold objects 1, 0, 4, 2, 3.
constexpr Piece kRoom[] = {
    kBackdrop,
    {.tag = kTagButton, .image = "d2_2.png", .position = {160, 425}},
    {.tag = kTagPressedButton, .image = "d2_1.png", .position = {160, 425}, .shown = false},
    {.image = "d47.png", .position = {160, 340}},
    kClosedDoorCentre.withTag(kTagDoor).withZ(3).withShown(false),
    kOpenDoor.withZ(3),  // the door comes in front of the objects and markers
    {.tag = kTagObject0 + 1, .image = "d47_3.png", .position = {columnX(0), kFloor}, .z = 2},
    {.tag = kTagObject0 + 0, .image = "d47_1.png", .position = {columnX(1), kFloor}, .z = 2},
    {.tag = kTagObject0 + 4, .image = "d29_0.png", .position = {columnX(2), kFloor}, .z = 2},
    {.tag = kTagObject0 + 2, .image = "d47_2.png", .position = {columnX(3), kFloor}, .z = 2},
    {.tag = kTagObject0 + 3, .image = "d47_0.png", .position = {columnX(4), kFloor}, .z = 2},
    stand(0), marker(0), stand(1), marker(1), stand(2), marker(2), stand(3), marker(3), stand(4), marker(4),
};

constexpr engine::Color3 kMarkerColours[GameScene47::kObjectCount] = {
    {200, 0, 200}, {0, 200, 0}, {0, 0, 0}, {0, 0, 200}, {200, 0, 0}};

float clampHeight(float y) { return std::clamp(y, kFloor, kCeiling); }
}  // namespace

bool GameScene47::init() {
    if (!initStage(47, kRoom)) return false;
    for (int k = 0; k < kObjectCount; ++k) node(kTagMarker0 + k)->setColor(kMarkerColours[k]);
    schedule([this](float dt) { enterFrameAction(dt); });
    return true;
}

bool GameScene47::stageTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location();
    if (stageState != kMarkers) {
        if (inDoorZone(p)) tapDoor(kUnlocked);
        return true;
    }
    // Object i is tried before marker i: a free object under a marker is lifted.
    for (int i = 0; i < kObjectCount; ++i) {
        if (!held(i) && hits(kTagObject0 + i, p)) {
            m_objectTouchIds[i] = touch.id();
            return true;
        }
        if (hits(kTagMarker0 + i, p)) {
            tapObj(kTagMarker0 + i);
            return true;
        }
    }
    if (hits(kTagButton, p)) {
        if (markersInFallOrder()) {
            unlock(kUnlocked);
            node(kTagButton)->setVisible(false);
            node(kTagPressedButton)->setVisible(true);
            node(kTagDoor)->setVisible(true);
            for (int k = 0; k < kObjectCount; ++k) node(kTagMarker0 + k)->setVisible(false);
        } else {
            CommonFunction::playButtonSound();
        }
    }
    return true;
}

// The slowest faller's marker highest, and so on down to the fastest's.
bool GameScene47::markersInFallOrder() const {
    auto y = [this](int object) { return node(kMarkerOverObject[object])->position().y; };
    return y(0) > y(1) && y(1) > y(2) && y(2) > y(3) && y(3) > y(4);
}

void GameScene47::touchMoved(const engine::Touch& touch) {
    if (stageState != kMarkers) return;
    for (int i = 0; i < kObjectCount; ++i)
        if (held(i) && m_objectTouchIds[i] == touch.id())
            node(kTagObject0 + i)->setPositionY(clampHeight(touch.location().y));
}

void GameScene47::touchEnded(const engine::Touch& touch) {
    for (int i = 0; i < kObjectCount; ++i)
        if (held(i) && m_objectTouchIds[i] == touch.id()) letGo(i);
}

void GameScene47::touchCancelled(const engine::Touch&) {
    for (int i = 0; i < kObjectCount; ++i) letGo(i);
}

void GameScene47::letGo(int object) {
    m_objectTouchIds[object] = kNotHeld;
    m_fallSpeeds[object] = 0;
}

void GameScene47::tapObj(int tag) {
    engine::Node* m = node(tag);
    const int step = static_cast<int>(m->position().y - kMarkerLow + kMarkerStep) % static_cast<int>(kMarkerSpan);
    m->setPositionY(static_cast<float>(step) + kMarkerLow);
    CommonFunction::playButtonSound();
}

// Runs in every state: an object let go just before the button still lands.
void GameScene47::enterFrameAction(float) {
    for (int i = 0; i < kObjectCount; ++i) {
        engine::Node* object = node(kTagObject0 + i);
        if (held(i) || object->position().y <= kFloor) continue;
        // Object i gains 0.2 i + 0.1 points per frame each frame: 0.1 for object 0 up to 0.9 for object 4.
        m_fallSpeeds[i] = static_cast<float>(m_fallSpeeds[i] + 0.2 * i + 0.1);
        const float y = clampHeight(object->position().y - m_fallSpeeds[i]);
        object->setPositionY(y);
        if (y <= kFloor) CommonFunction::playSound("se_dosu");
    }
}

}  // namespace velmora
