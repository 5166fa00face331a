#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SessionRecorder.h"
#include "platform/headless/Replay.h"
#include "tests/TempDir.h"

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

// Where a recording may go: a new or a regular file, never a pipe (one
// nobody reads would hang the start), a folder or the save itself, however
// the save is named; what is refused is left as it was.
TEST(SessionRecorder, ARecordingGoesOnlyToARegularFileThatIsNotTheSave) {
    namespace fs = std::filesystem;
    testfiles::TempDir dir("record-");
    const fs::path save = dir.path / "s.db", fifo = dir.path / "fifo", older = dir.path / "old.txt";
    std::ofstream(save) << "the player's save";
    std::ofstream(older) << "an older recording";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.path / "folder");
    struct Case {
        std::string path, store, refusal;  // refusal: empty when it opens
    };
    const Case cases[] = {
        {(dir.path / "new.txt").string(), save.string(), ""},
        {older.string(), save.string(), ""},
        {save.string(), save.string(), "it is the save file"},
        {(dir.path / "folder" / ".." / "s.db").string(), save.string(), "it is the save file"},
        {(dir.path / "later.db").string(), (dir.path / "folder" / ".." / "later.db").string(), "it is the save file"},
        {fifo.string(), save.string(), "it is not a regular file (a pipe, a device or a folder)"},
        {(dir.path / "folder").string(), save.string(), "it is not a regular file (a pipe, a device or a folder)"},
        {(dir.path / "missing" / "x.txt").string(), save.string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        const int fd = desktop::openRecording(c.path, c.store, why);
        EXPECT_EQ(fd < 0 ? why : "", c.refusal);
        if (fd >= 0) {
            struct stat st {};
            EXPECT_EQ(fstat(fd, &st), 0);
            EXPECT_EQ(st.st_size, 0) << "an older recording is replaced";
            close(fd);
        }
    }
    EXPECT_EQ(testfiles::contentOf(save), "the player's save");
    EXPECT_FALSE(fs::exists(dir.path / "later.db"));
}

}  // namespace
