// The phone's accelerometer in the game's terms: units of g, opposite sign
// (a phone lying face up reports +9.8 m/s² on z; the game reads z near -1).
#pragma once

#include "engine/Touch.h"

namespace platform::android {

inline constexpr double kStandardGravity = 9.80665;  // m/s² per g

// Widened before dividing: the stages compare these in double precision.
inline engine::Acceleration accelerationFromSensor(float x, float y, float z) {
    return {-double(x) / kStandardGravity, -double(y) / kStandardGravity, -double(z) / kStandardGravity};
}

}  // namespace platform::android
