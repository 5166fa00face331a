// Opening an address starts a program directly, never through a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Launch.h"

namespace {

namespace fs = std::filesystem;

// Waits (generously) until every launch has ended or been given up.
std::vector<desktop::LaunchWatch::Failure> settle(desktop::LaunchWatch& w, double now) {
    std::vector<desktop::LaunchWatch::Failure> all;
    // At most 400 naps of 10 ms, about four seconds of real time. The watch's own clock stays at
    // `now`, so a launch leaves the list here by ending, not by its watch running out.
    for (int i = 0; i < 400 && w.watching(); ++i) {
        for (auto& f : w.failures(now)) all.push_back(f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return all;
}

TEST(LaunchWatch, ArgumentsReachTheProgramUntouched) {
    const fs::path dir = fs::temp_directory_path() / "velmora_launch_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A shell would split this name, run the command substitution and stop at the ';'.
    const fs::path target = dir / "a b;touch injected $(echo x)";
    desktop::LaunchWatch w;
    std::string error;
    ASSERT_TRUE(w.launch("page", {"touch", target.string()}, 0, error)) << error;
    EXPECT_TRUE(settle(w, 0).empty());
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists(dir / "injected"));
    // Run by a shell, the name would end at the ';' and "touch injected" would create the file in
    // the working directory, so that place is checked as well as the target's folder.
    EXPECT_FALSE(fs::exists("injected"));
    fs::remove_all(dir);
}

// A program that is not installed still makes launch() return true; the failure arrives later
// through failures(), like a bad exit status. 137 is 128 + 9, the usual way to write a death by
// signal 9.
TEST(LaunchWatch, ACommandThatFailsIsReportedOneThatWorksIsNot) {
    struct Case {
        std::vector<std::string> argv;
        const char* why;  // empty: no failure
    } cases[] = {
        {{"true"}, ""},
        {{"sh", "-c", "exit 4"}, "sh exited with status 4"},
        {{"sh", "-c", "kill -9 $$"}, "sh exited with status 137"},
        {{"velmora-no-such-program-anywhere", "https://example.org/"}, "velmora-no-such-program-anywhere is not installed"},
    };
    for (const Case& c : cases) {
        desktop::LaunchWatch w;
        std::string error;
        ASSERT_TRUE(w.launch("page", c.argv, 0, error)) << error;
        const auto failures = settle(w, 0);
        if (!*c.why) {
            EXPECT_TRUE(failures.empty()) << c.argv[0];
        } else {
            ASSERT_EQ(failures.size(), 1u) << c.why;
            EXPECT_EQ(failures[0].what, "page");
            EXPECT_EQ(failures[0].why, c.why);
        }
    }
}

// The watch's clock is the number passed in, so the test jumps past kWatchSeconds at once while
// the real sleep is still running.
TEST(LaunchWatch, AProgramStillRunningAfterTheWatchIsASuccess) {
    desktop::LaunchWatch w;
    std::string error;
    ASSERT_TRUE(w.launch("page", {"sleep", "2"}, 0, error)) << error;
    EXPECT_TRUE(w.failures(1).empty());
    EXPECT_EQ(w.watching(), 1u) << "still watched within the watch";
    EXPECT_TRUE(w.failures(desktop::LaunchWatch::kWatchSeconds + 1).empty());
    EXPECT_EQ(w.watching(), 0u) << "given up once the watch is over";
    // An empty argument list names no program, so launch() itself refuses it.
    EXPECT_FALSE(w.launch("page", {}, 0, error));
}

}  // namespace
