// A still screen sleeps through its frames and runs them on waking: stage 1
// played by the same taps at the same moments, once by a loop awake every
// 1/60 s and once by a loop that sleeps as the desktop's does, must log the
// same events on the same frames and clear with the same time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/FrameStepper.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using engine::FrameStepper;
using stagetest::StageSession;

struct Tap {
    double at;  // seconds on the loop's clock
    engine::Vec2 point;
};

struct Played {
    std::vector<std::string> log;
    float clock = 0;  // the stage's elapsed time once cleared (its clock stops at the clear)
    uint64_t frames = 0;
    int wakes = 0;             // times round the loop (a real loop wakes for each)
    int wakesWhileStill = 0;   // of those, in [stillFrom, stillTo)
};

// The desktop's frame loop on a clock of its own, without a window: input
// that came by a wake is queued, then the frames owed run. Sleeping, a frame
// that may change nothing is not woken for: the loop waits for the next tap or
// the frame that may (a second at most), and runs the frames slept through
// before it takes the tap.
Played play(bool sleeping, const std::vector<Tap>& taps, double start, double end, double stillFrom,
            double stillTo) {
    StageSession s(1);
    engine::Director& d = s.session.director();
    FrameStepper stepper;
    size_t next = 0;
    double now = start, deadline = start;
    Played out;
    auto wake = [&] {
        ++out.wakes;
        if (now >= stillFrom && now < stillTo) ++out.wakesWhileStill;
    };
    while (now < end) {
        for (; next < taps.size() && taps[next].at <= now; ++next) s.session.tap(taps[next].point.x, taps[next].point.y);
        d.runSteps(stepper, now);
        if (sleeping) {
            const int frames = d.framesUntilBusy(60);
            const double until = stepper.dueAt(frames);
            if (frames > 1 && until - now > FrameStepper::kStep) {
                stepper.planSleep(until);
                now = std::min({until, end, next < taps.size() ? taps[next].at : std::numeric_limits<double>::infinity()});
                wake();
                d.runSteps(stepper, now);
                deadline = stepper.dueAt(1) - FrameStepper::kStep;
                continue;
            }
        }
        deadline += FrameStepper::kStep;
        if (now > deadline + FrameStepper::kStep) deadline = now;
        now = std::max(now, deadline);
        wake();
    }
    out.log = s.session.log();
    out.clock = s.stage().elapsedTime;
    out.frames = d.frameCount();
    return out;
}

TEST(StillScreen, SleepingThroughStillFramesPlaysAsAwakeFrameForFrame) {
    const double t0 = 50, frame = FrameStepper::kStep;
    // Between frames, so that which frame a tap reaches does not hang on
    // rounding, but for one a millisecond before a frame: it reaches that frame.
    auto at = [&](int frames) { return t0 + (frames + 0.5) * frame; };
    const std::vector<Tap> taps = {
        {t0 + 613 * frame - 0.001, {225, 335}},  // the switch after ten still seconds, just before a frame
        {at(901), {160, 300}},   // the door opens (its fade 0.3 s), after five more
        {at(977), {160, 300}},   // through it: the clear, timed by the stage's clock
        {at(1263), {160, 300}},  // a tap on the result panel's still room
    };
    const double end = at(1500);
    const Played awake = play(false, taps, t0, end, t0 + 1, t0 + 10);
    const Played slept = play(true, taps, t0, end, t0 + 1, t0 + 10);

    EXPECT_EQ(slept.log, awake.log);
    EXPECT_EQ(slept.frames, awake.frames);
    EXPECT_EQ(std::memcmp(&slept.clock, &awake.clock, sizeof(float)), 0)
        << "clock slept " << slept.clock << ", awake " << awake.clock;
    EXPECT_TRUE(std::any_of(awake.log.begin(), awake.log.end(),
                            [](const std::string& l) { return l.find("clear stage=1 time=") != std::string::npos; }));
    // Nine still seconds: at most one wake a second (and a spare), where awake
    // the loop comes round every frame.
    EXPECT_LE(slept.wakesWhileStill, 10);
    EXPECT_GE(awake.wakesWhileStill, 539);
    EXPECT_LT(slept.wakes, awake.wakes / 3);
}

}  // namespace
