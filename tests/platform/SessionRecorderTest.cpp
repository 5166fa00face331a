#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SessionRecorder.h"
#include "platform/headless/Replay.h"

namespace {

using desktop::SessionRecorder;
using engine::TouchPhase;

// What the recorder writes is a replay script the parser takes: frames between
// the input, touches in design points, tilt only when it changed, in full
// precision so thresholds compare alike.
TEST(SessionRecorder, WritesAReplayScriptOfTheSession) {
    std::ostringstream out;
    {
        SessionRecorder r(out);
        r.comment("recorded\x1b[2J on the desktop");
        r.frame(), r.frame(), r.frame();
        r.touches(TouchPhase::Began, {{0, {160, 300.5f}}});
        r.accel({0, 0, -1});  // flat: the replay starts so, nothing to write
        r.frame();
        r.accel({0.1, 0.86000000000000001, -0.5});
        r.touches(TouchPhase::Moved, {{0, {161, 301}}, {3, {40, 60}}});
        r.touches(TouchPhase::Ended, {});
        r.frame();
        r.touches(TouchPhase::Cancelled, {{3, {40, 60}}});
        r.back(), r.background(), r.foreground();
        r.frame(), r.frame();
    }
    EXPECT_EQ(out.str(),
              "# recorded [2J on the desktop\n"
              "frames 3\n"
              "down 0 160 300.5\n"
              "frames 1\n"
              "accel 0.10000000000000001 0.85999999999999999 -0.5\n"
              "move 0 161 301 3 40 60\n"
              "frames 1\n"
              "cancel 3\n"
              "back\nbackground\nforeground\n"
              "frames 2\n");
    std::vector<headless::Command> commands;
    std::string error;
    EXPECT_TRUE(headless::parseScript(out.str(), commands, error)) << error;
}

// A full device: the reason is heard once, however much more the session
// would write, and writing stops.
TEST(SessionRecorder, AFailedWriteIsHeardOnceWithItsReason) {
    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    std::vector<std::string> heard;
    {
        SessionRecorder r(full, [&](const std::string& why) { heard.push_back(why); });
        r.comment("a session");
        EXPECT_FALSE(r.isWriting());
        for (int i = 0; i < 100; ++i) {
            r.frame();
            r.touches(TouchPhase::Began, {{0, {160, 300}}});
            r.back();
        }
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "No space left on device");
}

}  // namespace
