#include "FrameStepper.h"

#include <cmath>

namespace engine {

int FrameStepper::stepsAt(double seconds) {
    if (!m_started || !std::isfinite(seconds)) {
        m_started = std::isfinite(seconds);
        m_last = seconds;
        m_owed = 0;
        return 1;
    }
    double dt = seconds - m_last;
    m_last = seconds;
    if (!(dt >= 0)) dt = 0;         // a clock that went back runs nothing
    if (dt > kStall) dt = kStep;    // a stall counts as one frame
    m_owed += dt;
    int steps = static_cast<int>(std::floor((m_owed + kSlack) / kStep));
    if (steps > kMaxSteps) {
        steps = kMaxSteps;
        m_owed = 0;
    } else {
        m_owed -= steps * kStep;
    }
    return steps;
}

}  // namespace engine
