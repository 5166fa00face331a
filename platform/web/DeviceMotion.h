// The browser's DeviceMotionEvent in the game's terms.
//
// accelerationIncludingGravity is in m/s² along the device's own axes (x to
// the right of the screen, y to its top, z out of it) and, as the W3C
// DeviceOrientation standard and Chrome, Firefox and Safari since iOS 14 give it, reads
// what the phone's sensor reads: about +9.8 on z lying face up, +9.8 on y held
// upright. The game wants the opposite sign in g (face up z = -1, upright
// y = -1, right edge lower x > 0), so each axis is -value / 9.80665, as on
// the phone. The axes follow the device, not the screen, so turning the page
// to landscape changes nothing. Older iOS reported the opposite sign; a page
// opened with ?motion=inverted reads those.
#pragma once

#include <cmath>
#include <optional>

#include "engine/Touch.h"

namespace web {

inline constexpr double kStandardGravity = 9.80665;

// Nothing when the browser gave no usable reading (a desktop browser sends
// events with null fields; a broken sensor, non-finite ones).
inline std::optional<engine::Acceleration> accelerationFromMotion(double x, double y, double z, bool inverted) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return std::nullopt;
    if (x == 0 && y == 0 && z == 0) return std::nullopt;  // nulls arrive as zeros
    const double k = (inverted ? 1.0 : -1.0) / kStandardGravity;
    return engine::Acceleration{x * k, y * k, z * k};
}

}  // namespace web
