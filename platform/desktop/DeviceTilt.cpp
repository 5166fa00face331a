#include "DeviceTilt.h"

#include "engine/FrameStepper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace desktop {

namespace {

// Dividing first keeps the right angles exact: 90 / 180 * pi is pi / 2 to the bit.
double radians(double degrees) { return degrees / 180.0 * std::numbers::pi; }

// -0.0 would print as "-0.00" and is no reading a device gives.
double unsignedZero(double v) { return v == 0 ? 0.0 : v; }

}  // namespace

void DeviceTilt::turn(double rollRate, double pitchRate, double seconds) {
    setAngles(m_roll + rollRate * seconds, m_pitch + pitchRate * seconds);
}

void DeviceTilt::turnByKeys(int roll, int pitch) {
    if (roll || pitch) turn(roll * kDegreesPerSecond, pitch * kDegreesPerSecond, engine::FrameStepper::kStep);
}

void DeviceTilt::tiltTowards(int dx, int dy, double degrees) {
    m_faceDown = false;
    if (dx == 0 && dy == 0) {
        m_roll = m_pitch = 0;
        return;
    }
    // The reading wanted: sin(degrees) g in the plane, towards the key.
    const double len = std::hypot(dx, dy), s = std::sin(radians(degrees));
    const double gx = s * dx / len, gy = s * dy / len;
    // gravity(): y = -sin(pitch), x = cos(pitch) sin(roll).
    const double pitch = -std::asin(gy);
    const double roll = std::asin(std::clamp(gx / std::cos(pitch), -1.0, 1.0));
    setAngles(roll * 180.0 / std::numbers::pi, pitch * 180.0 / std::numbers::pi);
}

void DeviceTilt::tiltByDrag(double dx, double dy) {
    const double roll = std::clamp(m_roll + dx * kDragDegreesPerPoint, -90.0, 90.0);
    const double pitch = std::clamp(m_pitch - dy * kDragDegreesPerPoint, -90.0, 90.0);
    setAngles(roll, pitch);
}

void DeviceTilt::setAngles(double roll, double pitch) {
    m_roll = std::clamp(roll, -180.0, 180.0);
    m_pitch = std::clamp(pitch, -180.0, 180.0);
}

void DeviceTilt::layFlat() {
    m_roll = m_pitch = 0;
    m_faceDown = false;
}

void DeviceTilt::toggleFaceDown() { m_faceDown = !m_faceDown; }

engine::Acceleration DeviceTilt::gravity() const {
    // Pitch first (about x), then roll (about the long axis y), applied to the
    // face-up reading (0, 0, -1). In double precision sin(90 deg) is exactly 1,
    // so x reaches 1 at exactly 90 degrees of roll and never before.
    const double r = radians(m_roll), p = radians(m_pitch);
    double x = std::cos(p) * std::sin(r);
    double y = -std::sin(p);
    double z = -std::cos(p) * std::cos(r);
    if (m_faceDown) {
        // Turned over about the long axis: x and z change sign, y stays.
        x = -x;
        z = -z;
    }
    return {unsignedZero(x), unsignedZero(y), unsignedZero(z)};
}

std::string formatAcceleration(const engine::Acceleration& a) {
    auto two = [](double v) { return std::fabs(v) < 0.005 ? 0.0 : v; };
    char buf[64];
    std::snprintf(buf, sizeof buf, "x %.2f y %.2f z %.2f", two(a.x), two(a.y), two(a.z));
    return buf;
}

}  // namespace desktop
