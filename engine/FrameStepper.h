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
    // Rounding only, for a sleep's waking (see planSleep).
    static constexpr double kWakeSlack = 1e-9;
    // After a stall (a debugger, a slow frame) the game goes on from where it
    // was rather than racing to catch up.
    static constexpr double kStall = 0.25;
    static constexpr int kMaxSteps = 4;

    // Steps to run before drawing a frame shown at `seconds` (any monotonic clock).
    int stepsAt(double seconds);
    // After a pause: time away does not count, the next frame runs one step.
    void reset() {
        m_started = false;
        m_planned = 0;
    }

    // A still screen sleeps on purpose until `seconds`: the next stepsAt is
    // its waking, and owes every step due by then in full (at an earlier
    // waking, those due by it), not taken for a stall and without the
    // display's slack. Only time past `seconds` counts as a frame's would: a
    // stall beyond it is still one step.
    void planSleep(double seconds);
    // When the nth step from now (n >= 1) is owed, on stepsAt's clock; -inf
    // before the first frame, whose step is owed at once.
    double dueAt(int n) const;

private:
    bool m_started = false;
    double m_last = 0, m_owed = 0;
    double m_planned = 0;  // seconds from m_last that were slept on purpose
};

}  // namespace engine
