#include "FrameStepper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

int FrameStepper::stepsAt(double seconds) {
    if (!m_started || !std::isfinite(seconds)) {
        m_started = std::isfinite(seconds);
        m_last = seconds;
        m_owed = 0;
        m_planned = 0;
        return 1;
    }
    double dt = seconds - m_last;
    m_last = seconds;
    if (!(dt >= 0)) dt = 0;         // a clock that went back runs nothing
    const bool waking = m_planned > 0;
    const double planned = std::min(dt, m_planned);
    m_planned = 0;
    double late = dt - planned;
    if (late > kStall) late = kStep;    // a stall counts as one frame
    m_owed += planned + late;
    const int most = kMaxSteps + static_cast<int>(std::ceil(planned / kStep));
    // On waking from a sleep only the steps due by now are owed: an event that
    // woke it came before the next one, and reaches that one, as it would awake.
    const double slack = waking ? kWakeSlack : kSlack;
    int steps = static_cast<int>(std::floor((m_owed + slack) / kStep));
    if (steps > most) {
        steps = most;
        m_owed = 0;
    } else {
        m_owed -= steps * kStep;
    }
    return steps;
}

void FrameStepper::planSleep(double seconds) {
    if (m_started && std::isfinite(seconds)) m_planned = std::max(0.0, seconds - m_last);
}

double FrameStepper::dueAt(int n) const {
    if (!m_started) return -std::numeric_limits<double>::infinity();
    // Without the slack stepsAt allows, so that a wake at this time surely owes it.
    return m_last + std::max(n, 1) * kStep - m_owed;
}

}  // namespace engine
