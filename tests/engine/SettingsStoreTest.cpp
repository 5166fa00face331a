/*
 * Tests the settings store on real files, each test in a folder of its own. Values are written
 * through one store and read back through another opened on the same path, which shows what
 * reached the file. The last two tests give it a file that is no database and a path that cannot
 * be opened; the store has to keep answering in both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/common/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// Declare it before any store in a test: locals are destroyed in reverse order, so the stores
// close before their folder is deleted.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::path(testing::TempDir()) / ("store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run under the same name would otherwise be read as saved values.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(SettingsStore, ValuesReadBackAtOnceAndSurviveReopening) {
    TempDir dir;
    const std::string file = (dir.path / "save.db").string();
    {
        platform::SqliteStore s(file);
        EXPECT_EQ(s.getInt("scrd1", 0), 0);
        s.setInt("scrd1", 9952);
        s.setBool("sound", true);
        EXPECT_EQ(s.getInt("scrd1", 0), 9952);
        s.flush();
    }
    // The first store is closed by now, so these values come from the file and not from its
    // memory.
    platform::SqliteStore again(file);
    EXPECT_EQ(again.getInt("scrd1", 0), 9952);
    EXPECT_TRUE(again.getBool("sound", false));
    // A default other than 0 tells a missing key apart from a stored zero.
    EXPECT_EQ(again.getInt("absent", -7), -7);
}

// Writes reach the file only together, at flush: a crash before it loses the
// whole pair, never half of it.
TEST(SettingsStore, UnflushedWritesDoNotReachTheFile) {
    TempDir dir;
    const std::string file = (dir.path / "save.db").string();
    platform::SqliteStore writer(file);
    writer.setInt("scrd2", 9000);
    writer.setInt("scrc2", 1234);
    {
        platform::SqliteStore reader(file);  // what a crash right now would leave
        EXPECT_EQ(reader.getInt("scrd2", 0), 0);
        EXPECT_EQ(reader.getInt("scrc2", 0), 0);
    }
    writer.flush();
    platform::SqliteStore reader(file);
    EXPECT_EQ(reader.getInt("scrd2", 0), 9000);
    EXPECT_EQ(reader.getInt("scrc2", 0), 1234);
}

TEST(SettingsStore, ACorruptFileIsSetAsideNotLost) {
    TempDir dir;
    const std::string file = (dir.path / "save.db").string();
    const std::string garbage = "this is not a database, but it was the player's file\n";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(file) << garbage;
    testing::internal::CaptureStderr();
    platform::SqliteStore s(file);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.getInt("scrd1", 0), 0);
    ASSERT_FALSE(s.setAsidePath().empty()) << err;
    std::ifstream kept(s.setAsidePath());
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    // The file set aside must hold the old bytes unchanged.
    EXPECT_EQ(content, garbage);
    EXPECT_NE(err.find("kept as"), std::string::npos);
    // The fresh store works.
    s.setInt("scrd1", 600);
    s.flush();
    platform::SqliteStore again(file);
    EXPECT_EQ(again.getInt("scrd1", 0), 600);
}

TEST(SettingsStore, AnUnwritablePlaceDegradesToMemory) {
    TempDir dir;
    // An ordinary file used as a folder in the path makes opening fail whatever rights the user
    // running the test has.
    const fs::path blocker = dir.path / "file";
    std::ofstream(blocker) << "x";
    testing::internal::CaptureStderr();
    platform::SqliteStore s((blocker / "save.db").string());  // a folder that cannot exist
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s.isOpen());
    s.setInt("k", 3);
    EXPECT_EQ(s.getInt("k", 0), 3);
    s.flush();  // must not crash
}

}  // namespace
