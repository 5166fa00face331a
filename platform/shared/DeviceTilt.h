// A simulated phone attitude for the keyboard, and the gravity it reads.
// Roll turns the device about its long axis (positive: the right edge goes
// down, x > 0), pitch about its short axis (positive: the top edge goes up,
// towards upright, y < 0). Readings are in g, 1 g in total, as the engine's
// Acceleration defines them: flat face up is (0, 0, -1).
#pragma once

#include <string>

#include "engine/Touch.h"

namespace frontend {

class DeviceTilt {
public:
    // Slow enough that a held key sweeps the 45-135 degree band where tilt
    // rules answer for about two seconds.
    static constexpr double kDegreesPerSecond = 45;

    // How far a number key tilts: enough for every stage's tilt rule (the
    // strongest ask 0.85 to 0.95 g along one edge, and stay under 1 g), and a
    // corner still gives over 0.5 g on both axes.
    static constexpr double kKeyDegrees = 74;
    // Degrees of tilt per design point of a Ctrl or middle-button drag.
    static constexpr double kDragDegreesPerPoint = 1;
    // How far a drag tilts at most. On its edge a phone reads exactly 1 g,
    // which every tilt rule takes for "not tilted" (x < 1 and the like), so a
    // drag held at its end must stop just short of it.
    static constexpr double kDragMaxDegrees = 89;

    // The number pad's tilt at once, face up: `dx` -1 (4) the left edge down, 1
    // (6) the right; `dy` 1 (8) the top edge down, -1 (2) the bottom; both for a
    // corner (7 9 1 3); 0 0 (5) flat.
    void tiltTowards(int dx, int dy, double degrees = kKeyDegrees);
    // A drag of (dx, dy) design points: the phone dips the way the mouse
    // moves (right: the right edge down; up: the top edge down). The drag
    // moves a point whose direction is the edge or corner that goes down and
    // whose length is the angle, up to kDragMaxDegrees; face down stays.
    void tiltByDrag(double dx, double dy);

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
    // Face up, tilted `degrees` towards the direction (dx, dy), not both 0.
    void aim(double dx, double dy, double degrees);

    double m_roll = 0, m_pitch = 0;
    bool m_faceDown = false;
};

// "x 0.87 y 0.00 z -0.50": two decimals, never "-0.00".
std::string formatAcceleration(const engine::Acceleration& a);

}  // namespace frontend
