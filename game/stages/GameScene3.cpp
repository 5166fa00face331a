/*
 * Lets the player drag a slider straight down a rail and unlocks the door when it reaches the
 * lower end. A touch that begins on the slider starts a drag, and one that begins elsewhere in the
 * door zone goes to the door. Moves then carry the slider between two limits that init() works
 * out, and reaching the lower one unlocks. A slider let go partway stays where it is.
 */
#include "stages/GameScene3.h"

#include "common/CommonFunction.h"
#include "engine/Action.h"

namespace velmora {

namespace {
enum State : int { kLocked = 0, kUnlocked = 1, kDoorOpen = 2 };
constexpr int kTagSlider = 5, kTagArrowUpper = 6, kTagArrowLower = 7;

constexpr engine::Vec2 kRailAt{70, 280};
constexpr float kRailTopOffset = 68, kSliderTravel = 47, kSliderInset = 14;

constexpr Piece kRoom[] = {
    kBackdrop,
    kClosedDoorCentre,
    kOpenDoor,
    {.image = "d3_0.png", .position = kRailAt, .anchor = {0, 0}},
    {.tag = kTagSlider, .image = "d3_1.png", .position = {kRailAt.x - kSliderInset, kRailAt.y + kRailTopOffset},
     .anchor = {0, 0}},
    {.tag = kTagArrowUpper, .image = "d3_2.png", .position = {80, 282}, .anchor = {0, 0}, .opacity = 90,
     .scale = 0.6f},
    {.tag = kTagArrowLower, .image = "d3_2.png", .position = {80, 264}, .anchor = {0, 0}, .scale = 0.6f},
};

// The knob plus a margin, from its lower-left corner. Strict low, inclusive
// high like the door zone, except that the right edge is strict too.
bool inGrabBox(engine::Vec2 slider, engine::Vec2 p) {
    return p.y > slider.y - 10 && p.y <= slider.y + 30 && p.x > slider.x - 2 && p.x < slider.x + 38;
}
}  // namespace

bool GameScene3::init() {
    if (!initStage(3, kRoom)) return false;
    // With the rail at y 280 the top is 280 + 68 = 348 and the bottom 348 - 47 = 301, both for the
    // slider's lower-left corner.
    m_sliderTopY = kRailAt.y + kRailTopOffset;
    m_sliderBottomY = m_sliderTopY - kSliderTravel;
    return true;
}

bool GameScene3::stageTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location();
    // Tested before the door, so a touch in both areas grabs the slider and does not knock.
    if (inGrabBox(node(kTagSlider)->position(), p)) {
        m_isDragging = true;
    } else if (inDoorZone(p)) {
        tapDoor(kUnlocked);
    }
    return true;
}

void GameScene3::touchMoved(const engine::Touch& touch) {
    if (stageState != kLocked || !m_isDragging) return;
    const float y = touch.location().y;
    engine::Node* slider = node(kTagSlider);
    // The finger's y becomes the corner's y with no grab offset: 360 is held to 348, 320 is used
    // as it is, and 301 or less unlocks.
    if (y > m_sliderTopY) {
        slider->setPositionY(m_sliderTopY);
    } else if (y <= m_sliderBottomY) {
        unlock(kUnlocked);
        node(kTagArrowUpper)->runAction(engine::fadeOut(0.3f));
        node(kTagArrowLower)->runAction(engine::fadeOut(0.3f));
        slider->setPositionY(m_sliderBottomY);
    } else {
        slider->setPositionY(y);
    }
}

// Letting go always ends the drag, whatever the lock says.
void GameScene3::touchEnded(const engine::Touch&) { m_isDragging = false; }
void GameScene3::touchCancelled(const engine::Touch&) { m_isDragging = false; }

}  // namespace velmora
