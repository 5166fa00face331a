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

// A still screen sleeps on purpose: every step of the sleep is owed on
// waking, where an unplanned gap as long is a stall, one step.
TEST(FrameStepper, APlannedSleepOwesEveryStepOfItAndAStallPastItOne) {
    const double step = engine::FrameStepper::kStep;
    const struct {
        const char* why;
        int planned;        // steps slept on purpose (0: none planned)
        double wakeAfter;   // seconds after the last frame
        int owed;
    } cases[] = {
        {"a second planned, woken at its end", 60, 60 * step, 60},
        {"two steps planned, woken at their end", 2, 2 * step, 2},
        {"a second planned, an event half way", 60, 30.5 * step, 30},
        {"an event just before a step is due comes before it", 60, 10 * step - 0.001, 9},
        {"a second planned, woken 2 ms late", 60, 60 * step + 0.002, 60},
        {"a second planned, woken 5 s late (suspended): one step more", 60, 60 * step + 5, 61},
        {"a second unplanned: a stall, one step", 0, 60 * step, 1},
        {"a slow frame unplanned: at most four", 0, 10 * step, 4},
    };
    for (const auto& c : cases) {
        engine::FrameStepper s;
        s.stepsAt(7);
        if (c.planned) s.planSleep(s.dueAt(c.planned));
        EXPECT_EQ(s.stepsAt(7 + c.wakeAfter), c.owed) << c.why;
    }
    // The plan is for one waking only, and a pause forgets it.
    engine::FrameStepper s;
    s.stepsAt(7);
    s.planSleep(s.dueAt(60));
    EXPECT_EQ(s.stepsAt(s.dueAt(60)), 60);
    EXPECT_EQ(s.stepsAt(s.dueAt(1) + 2), 1);
    s.planSleep(s.dueAt(60));
    s.reset();
    EXPECT_EQ(s.stepsAt(50), 1);
    EXPECT_EQ(s.stepsAt(51), 1);
}

// dueAt(n) is when the nth step is owed, from any phase of a jittery display:
// a sleep planned to it owes exactly n, and the time of every step is kept.
TEST(FrameStepper, DueAtIsWhenTheNthStepIsOwed) {
    engine::FrameStepper awake, sleeper;
    awake.stepsAt(3);
    sleeper.stepsAt(3);
    int awakeSteps = 0, sleptSteps = 0;
    double t = 3;
    for (int i = 1; i <= 40; ++i) {
        t = 3 + i / 60.0 + (i % 2 ? 0.0015 : -0.0015);
        awakeSteps += awake.stepsAt(t);
        sleptSteps += sleeper.stepsAt(t);
    }
    for (int n : {2, 7, 59, 60}) {
        const double due = sleeper.dueAt(n);
        EXPECT_GT(due, t);
        sleeper.planSleep(due);
        EXPECT_EQ(sleeper.stepsAt(due), n);
        sleptSteps += n;
        while (t + 1 / 60.0 <= due) awakeSteps += awake.stepsAt(t += 1 / 60.0);
    }
    // The sleeper's steps and the awake display's stay within a frame of each other.
    EXPECT_NEAR(sleptSteps, awakeSteps, 1);
    engine::FrameStepper fresh;
    EXPECT_EQ(fresh.dueAt(1), -INFINITY);  // the first frame is owed at once
}

}  // namespace
