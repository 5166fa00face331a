// Opening an address starts a program directly, never through a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Launch.h"

namespace {

namespace fs = std::filesystem;

TEST(LaunchDetached, ArgumentsReachTheProgramUntouched) {
    const fs::path dir = fs::temp_directory_path() / "velmora_launch_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A shell would split this name, run the command substitution and stop at the ';'.
    const fs::path target = dir / "a b;touch injected $(echo x)";
    std::string error;
    ASSERT_TRUE(desktop::launchDetached({"touch", target.string()}, error)) << error;
    // The program runs on its own; wait (generously) for it to have done its work.
    for (int i = 0; i < 200 && !fs::exists(target); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists(dir / "injected"));
    EXPECT_FALSE(fs::exists("injected"));
    fs::remove_all(dir);
}

TEST(LaunchDetached, AMissingProgramIsReportedNotIgnored) {
    std::string error;
    EXPECT_FALSE(desktop::launchDetached({"velmora-no-such-program-anywhere", "https://example.org/"}, error));
    EXPECT_NE(error.find("not installed"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(desktop::launchDetached({}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
