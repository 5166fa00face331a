// A simulated phone attitude for the keyboard, and the gravity it reads.
// Roll turns the device about its long axis (positive: the right edge goes
// down, x > 0), pitch about its short axis (positive: the top edge goes up,
// towards upright, y < 0). Readings are in g, 1 g in total, as the engine's
// Acceleration defines them: flat face up is (0, 0, -1).
#pragma once

#include <string>

#include "engine/Touch.h"

namespace desktop {

class DeviceTilt {
public:
    // Slow enough that a held key sweeps the 45-135 degree band where tilt
    // rules answer for about two seconds.
    static constexpr double kDegreesPerSecond = 45;

    // Turns by rate * seconds for each axis (rates in degrees per second);
    // each angle stays within [-180, 180].
    void turn(double rollRate, double pitchRate, double seconds);
    // One game step (1/60 s) of the arrow keys held: roll and pitch are -1, 0 or 1.
    void turnByKeys(int roll, int pitch);
    void setAngles(double rollDegrees, double pitchDegrees);
    void layFlat();          // face up, level; also ends face down
    void toggleFaceDown();   // turns the device over about its long axis
    bool isFlat() const { return m_roll == 0 && m_pitch == 0 && !m_faceDown; }
    bool isFaceDown() const { return m_faceDown; }
    double rollDegrees() const { return m_roll; }
    double pitchDegrees() const { return m_pitch; }

    engine::Acceleration gravity() const;

private:
    double m_roll = 0, m_pitch = 0;
    bool m_faceDown = false;
};

// "x 0.87 y 0.00 z -0.50": two decimals, never "-0.00".
std::string formatAcceleration(const engine::Acceleration& a);

}  // namespace desktop
