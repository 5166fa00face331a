#include <gtest/gtest.h>

#include <cmath>

#include "engine/FrameStepper.h"

namespace {

// Steps run over `seconds` of frames shown every `period` seconds, with an
// alternating jitter of +-`jitter`.
int stepsOver(double period, double seconds, double jitter = 0) {
    engine::FrameStepper stepper;
    int steps = 0;
    const int frames = static_cast<int>(std::lround(seconds / period));
    for (int i = 0; i <= frames; ++i) steps += stepper.stepsAt(100 + i * period + (i % 2 ? jitter : -jitter));
    return steps;
}

// The game keeps its speed on any display: two seconds are 120 steps (plus the
// first frame's) at 60, 90, 120 and 144 Hz, and a jittery 60 Hz display still
// runs one step a frame.
TEST(FrameStepper, RunsTheGameAtSixtyStepsASecondOnAnyDisplay) {
    const struct {
        double hz, jitter;
    } cases[] = {{60, 0}, {90, 0}, {120, 0}, {144, 0}, {60, 0.0015}, {120, 0.0005}, {30, 0}};
    for (const auto& c : cases) {
        const int steps = stepsOver(1 / c.hz, 2.0, c.jitter);
        EXPECT_NEAR(steps, 121, 1) << c.hz << " Hz, jitter " << c.jitter;
    }
    engine::FrameStepper jittery;
    jittery.stepsAt(0);
    for (int i = 1; i < 600; ++i) ASSERT_EQ(jittery.stepsAt(i / 60.0 + (i % 2 ? 0.0015 : -0.0015)), 1) << i;
}

TEST(FrameStepper, StallsPausesAndBadClocksDoNotRaceTheGame) {
    engine::FrameStepper s;
    EXPECT_EQ(s.stepsAt(10), 1);        // the first frame runs at once
    EXPECT_EQ(s.stepsAt(15), 1);        // five seconds stalled: one step, not 300
    EXPECT_EQ(s.stepsAt(15.05), 3);     // a slow frame is caught up
    EXPECT_EQ(s.stepsAt(15.0), 0);      // a clock going back runs nothing
    s.reset();
    EXPECT_EQ(s.stepsAt(99), 1);        // after a pause, time away does not count
    EXPECT_EQ(s.stepsAt(NAN), 1);
    EXPECT_EQ(s.stepsAt(99 + 1 / 60.0), 1);
}

}  // namespace
