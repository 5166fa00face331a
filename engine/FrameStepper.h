// Turns the display's frame times into whole game steps of 1/60 s. Every rule
// of the game counts frames of 1/60 s, so a 90 or 120 Hz display must not run
// it faster: it runs a step only when a step's worth of time has passed.
#pragma once

namespace engine {

class FrameStepper {
public:
    static constexpr double kStep = 1.0 / 60.0;
    // Display jitter up to this much still counts as a whole step, so a 60 Hz
    // display runs exactly one step per frame.
    static constexpr double kSlack = 0.002;
    // After a stall (a debugger, a slow frame) the game goes on from where it
    // was rather than racing to catch up.
    static constexpr double kStall = 0.25;
    static constexpr int kMaxSteps = 4;

    // Steps to run before drawing a frame shown at `seconds` (any monotonic clock).
    int stepsAt(double seconds);
    // After a pause: time away does not count, the next frame runs one step.
    void reset() { m_started = false; }

private:
    bool m_started = false;
    double m_last = 0, m_owed = 0;
};

}  // namespace engine
