#include "DeviceTilt.h"

#include "engine/FrameStepper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace frontend {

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
    aim(dx, dy, degrees);
}

void DeviceTilt::aim(double dx, double dy, double degrees) {
    // The reading wanted: sin(degrees) g in the plane, towards (dx, dy).
    const double len = std::hypot(dx, dy), s = std::sin(radians(degrees));
    const double gx = s * dx / len, gy = s * dy / len;
    // gravity(): y = -sin(pitch), x = cos(pitch) sin(roll).
    const double pitch = -std::asin(gy);
    const double roll = std::asin(std::clamp(gx / std::cos(pitch), -1.0, 1.0));
    setAngles(roll * 180.0 / std::numbers::pi, pitch * 180.0 / std::numbers::pi);
}

void DeviceTilt::tiltByDrag(double dx, double dy) {
    // Roll and pitch clamped one by one would leave a corner dragged to its
    // end almost level along x (cos 90 sin 90); a point on the tilt's disk
    // keeps the direction the mouse went.
    const bool faceDown = m_faceDown;
    m_faceDown = false;
    const engine::Acceleration g = gravity();
    m_faceDown = faceDown;
    const double in = std::hypot(g.x, g.y);
    double degrees = std::asin(std::min(in, 1.0)) * 180.0 / std::numbers::pi;
    if (g.z > 0) degrees = 180 - degrees;  // past its edge by the arrow keys
    double tx = 0, ty = 0;
    if (in > 0) {
        tx = g.x / in * degrees;
        ty = g.y / in * degrees;
    }
    tx += dx * kDragDegreesPerPoint;
    ty += dy * kDragDegreesPerPoint;
    const double len = std::hypot(tx, ty);
    if (len == 0) {
        m_roll = m_pitch = 0;
        return;
    }
    aim(tx, ty, std::min(len, kDragMaxDegrees));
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

}  // namespace frontend
