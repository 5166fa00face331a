// The game's frame (fixed at the --screen size) shown show-all inside a window
// whose drawable may have any size and, on HiDPI screens, more pixels than
// the window has screen coordinates.
#pragma once

#include "engine/Geometry.h"

namespace frontend {

struct WindowFit {
    int windowW = 1, windowH = 1;      // screen coordinates (what mouse events use)
    int drawableW = 1, drawableH = 1;  // pixels of the GL framebuffer
    engine::Size framePx;              // the game's frame

    // Frame pixels (origin top-left, y down) under a point in window coordinates.
    // Points over the bars land outside the frame, as on a phone's edge.
    engine::Vec2 windowToFrame(float x, float y) const;
    // Same for a touch-screen finger reported as fractions 0..1 of the window.
    engine::Vec2 normalizedToFrame(float fx, float fy) const;
    // Drawable pixels per frame pixel.
    float frameScale() const;
    // Frame pixels per window coordinate (to turn screen distances into frame pixels).
    float framePerWindowUnit() const;
};

// The window's size in screen coordinates for a surface of surfaceW x surfaceH:
// the surface size itself, scaled down (keeping its shape) to fit the usable
// desktop area when it is too large. Never below 1 x 1.
void initialWindowSize(int surfaceW, int surfaceH, int usableW, int usableH, int& windowW, int& windowH);

}  // namespace frontend
