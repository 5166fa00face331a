#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/common/SqliteStore.h"
#include "tests/ChildProcess.h"
#include "tests/StoreCheck.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testfiles::contentOf;

struct TempDir : testfiles::TempDir {
    TempDir() : testfiles::TempDir("store-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-") {}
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
    platform::SqliteStore again(file);
    EXPECT_EQ(again.getInt("scrd1", 0), 9952);
    EXPECT_TRUE(again.getBool("sound", false));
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
    std::ofstream(file) << garbage;
    testing::internal::CaptureStderr();
    platform::SqliteStore s(file);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.getInt("scrd1", 0), 0);
    ASSERT_FALSE(s.setAsidePath().empty()) << err;
    EXPECT_EQ(contentOf(s.setAsidePath()), garbage);
    EXPECT_NE(err.find("kept as"), std::string::npos);
    // The fresh store works.
    s.setInt("scrd1", 600);
    s.flush();
    platform::SqliteStore again(file);
    EXPECT_EQ(again.getInt("scrd1", 0), 600);
}

TEST(SettingsStore, AnUnwritablePlaceDegradesToMemory) {
    TempDir dir;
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

namespace store_health {

namespace fs = std::filesystem;
using Status = platform::SqliteStore::Status;

// A save with enough keys to span several pages, so a cut or a bad page lands
// inside the data rather than past it.
std::string writeBigSave(const fs::path& dir) {
    const std::string file = (dir / "save.db").string();
    platform::SqliteStore s(file);
    for (int i = 0; i < 400; ++i) s.setInt("key" + std::to_string(i), 1000 + i);
    s.setInt("scrd2", 9000);
    s.flush();
    return file;
}

using storecheck::integrityOk;

void patchByte(const std::string& file, std::streamoff at, char value) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.put(value);
}

// Holds an exclusive lock on the file from another connection, as another
// program would, until released.
struct Lock {
    sqlite3* db = nullptr;
    explicit Lock(const std::string& file) {
        sqlite3_open(file.c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void release() {
        if (!db) return;
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    ~Lock() { release(); }
};

// Five clears: three pages (the table, its key index and the header page).
std::string writeSmallSave(const fs::path& dir) {
    const std::string file = (dir / "save.db").string();
    platform::SqliteStore s(file);
    for (int stage = 1; stage <= 5; ++stage) {
        s.setInt("scrd" + std::to_string(stage), 9000 + stage);
        s.setInt("scrc" + std::to_string(stage), 1000 + stage);
    }
    s.flush();
    return file;
}

// A file made by SQLite itself that is not a store of ours.
void foreignTable(const std::string& file) {
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings (name TEXT, amount INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    void (*apply)(const std::string& file);
    bool small = false;  // on the five-clear save rather than the big one
};

const Damage kDamages[] = {
    {"cut_after_two_pages", [](const std::string& f) { fs::resize_file(f, 8193); }},
    {"cut_inside_the_third_page", [](const std::string& f) { fs::resize_file(f, 12287); }},
    // The header's first freelist page number points far past the end.
    {"bad_freelist_page",
     [](const std::string& f) {
         patchByte(f, 32, 0x00), patchByte(f, 33, 0x00), patchByte(f, 34, 0x7f), patchByte(f, 35, 0x00);
         patchByte(f, 36, 0x00), patchByte(f, 37, 0x00), patchByte(f, 38, 0x00), patchByte(f, 39, 0x05);
     }},
    {"reserved_space_changed", [](const std::string& f) { patchByte(f, 20, 0x20); }},
    {"not_a_database", [](const std::string& f) { std::ofstream(f, std::ios::trunc) << "not a save file\n"; }},
    // Only the key index is hurt: the quick check passes, the whole one does not.
    {"index_cut_short", [](const std::string& f) { fs::resize_file(f, 12287); }, true},
    // Headers SQLite opens but will not use as a store we can write.
    {"schema_format_9", [](const std::string& f) { patchByte(f, 47, 9); }},
    {"write_version_3", [](const std::string& f) { patchByte(f, 18, 3); }},
    {"foreign_settings_table", foreignTable},
};

class DamagedSave : public testing::TestWithParam<Damage> {};

// A damaged file is set aside byte for byte, the fresh store passes the check,
// and a value that could still be read is carried over.
TEST_P(DamagedSave, IsKeptAsideAndTheFreshStoreIsSound) {
    TempDir dir;
    const std::string file = GetParam().small ? writeSmallSave(dir.path) : writeBigSave(dir.path);
    GetParam().apply(file);
    const std::string damaged = contentOf(file);
    testing::internal::CaptureStderr();
    {
        platform::SqliteStore s(file);
        EXPECT_EQ(s.status(), Status::Saved);
        ASSERT_EQ(s.setAsidePath(), file + ".corrupt") << testing::internal::GetCapturedStderr();
        s.setInt("scrd1", 700);
        s.flush();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(contentOf(file + ".corrupt"), damaged);
    EXPECT_TRUE(integrityOk(file));
    platform::SqliteStore again(file);
    EXPECT_EQ(again.getInt("scrd1", 0), 700);
    EXPECT_TRUE(again.setAsidePath().empty());
    if (GetParam().small) {
        EXPECT_EQ(again.getInt("scrd5", 0), 9005) << "what the table held is carried over";
    }
}

// The premise of the index case: SQLite's quick check takes the file.
TEST(SettingsStoreHealth, AnIndexCutShortPassesTheQuickCheck) {
    TempDir dir;
    const std::string file = writeSmallSave(dir.path);
    ASSERT_EQ(fs::file_size(file), 12288u);
    fs::resize_file(file, 12287);
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_FALSE(integrityOk(file));
}

INSTANTIATE_TEST_SUITE_P(Store, DamagedSave, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

// The five clears of the small save, as a start after `file` was handled reads them.
int bestsKept(const std::string& file) {
    testing::internal::CaptureStderr();
    platform::SqliteStore s(file);
    testing::internal::GetCapturedStderr();
    int kept = 0;
    for (int stage = 1; stage <= 5; ++stage) kept += s.getInt("scrd" + std::to_string(stage), 0) == 9000 + stage;
    return kept;
}

int g_stepsLeft = 0;

// The process ends before each step that changes a file in turn, as a kill or
// a power cut would end it: the next start still has every best.
TEST(SettingsStoreHealth, ReplacingADamagedStoreEndedAtAnyStepLosesNoBest) {
    TempDir dir;
    const std::string file = writeSmallSave(dir.path);
    fs::resize_file(file, 12287);  // only the key index is hurt: every row still reads
    const std::string damaged = contentOf(file);
    int points = 0, losing = 0;
    for (int step = 1;; ++step) {
        for (const auto& e : fs::directory_iterator(dir.path)) fs::remove(e.path());
        std::ofstream(file, std::ios::binary) << damaged;
        const auto [status, said] = testfiles::inChild([step, &file] {
            g_stepsLeft = step;
            platform::SqliteStore::s_faultPoint = [](const char*) {
                if (--g_stepsLeft == 0) _exit(9);
            };
            platform::SqliteStore s(file);
            return 0;
        });
        if (status == 0) break;
        ASSERT_EQ(status, 9) << said;
        ++points;
        if (bestsKept(file) != 5) ++losing;
        ASSERT_LT(step, 50) << "the replacement never ends";
    }
    EXPECT_GE(points, 4);  // made, kept aside, renamed into place, opened
    EXPECT_EQ(losing, 0) << "of " << points << " points";
}

// What an older version left when it ended between setting a damaged store
// aside and carrying its values over: no store, or an empty one, beside the
// damaged copy. The copy is read again.
TEST(SettingsStoreHealth, AStoreLeftEmptyBesideItsDamagedCopyReadsItAgain) {
    struct Left {
        const char* name;
        bool emptyStore;
    };
    for (const Left c : {Left{"no store", false}, Left{"an empty store", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = writeSmallSave(dir.path);
        fs::resize_file(file, 12287);
        fs::rename(file, file + ".corrupt");
        if (c.emptyStore) {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", nullptr, nullptr,
                         nullptr);
            sqlite3_close(db);
        }
        testing::internal::CaptureStderr();
        { platform::SqliteStore s(file); }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("carried over"), std::string::npos) << err;
        EXPECT_EQ(bestsKept(file), 5);
        EXPECT_TRUE(integrityOk(file));
        EXPECT_FALSE(fs::exists(file + ".corrupt.1"));
    }
}

// A new store on a full disk (here: a file-size limit of 0) says why, plays
// unsaved, and is made at the first write after the disk has room again.
TEST(SettingsStoreHealth, ANewStoreOnAFullDiskSaysWhyAndIsMadeOnceThereIsRoom) {
    TempDir dir;
    const std::string file = (dir.path / "save.db").string();
    auto plain = [](int stored, int) { return stored; };
    using Kept = platform::SqliteStore::Kept;
    const auto [status, said] = testfiles::inChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, RLIM_INFINITY}, room{RLIM_INFINITY, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 3;
        platform::SqliteStore s(file);
        std::string told;
        s.setWriteFailureHook([&](const std::string& why) { told = why; });
        if (s.status() == Status::Saved || s.keepIfBetter({"scrd1", 9852, "scrc1", 1, plain}) != Kept::Unsaved)
            return 4;
        if (told.empty() || told == "the save file cannot be written") return 5;  // the reason, not a stand-in
        if (setrlimit(RLIMIT_FSIZE, &room) != 0) return 3;
        if (s.keepIfBetter({"scrd2", 9000, "scrc2", 2, plain}) != Kept::New) return 6;
        return s.status() == Status::Saved ? 0 : 7;
    });
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("cannot be created ("), std::string::npos) << said;
    platform::SqliteStore after(file);
    EXPECT_EQ(after.getInt("scrd1", 0), 9852) << "the clear made while the disk was full";
    EXPECT_EQ(after.getInt("scrd2", 0), 9000);
    EXPECT_TRUE(after.setAsidePath().empty());
}

TEST(SettingsStoreHealth, ASecondDamagedFileNeverOverwritesTheFirstCopy) {
    TempDir dir;
    const std::string file = (dir.path / "save.db").string();
    std::ofstream(file) << "first";
    std::ofstream(file + ".corrupt.1") << "older";
    std::ofstream(file + ".corrupt") << "oldest";
    testing::internal::CaptureStderr();
    platform::SqliteStore s(file);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.setAsidePath(), file + ".corrupt.2");
    EXPECT_EQ(contentOf(file + ".corrupt"), "oldest");
    EXPECT_EQ(contentOf(file + ".corrupt.1"), "older");
    EXPECT_EQ(contentOf(file + ".corrupt.2"), "first");
}

// Another program holding the file for a while is waited for, not mistaken
// for damage; one holding it longer than the wait leaves it untouched.
TEST(SettingsStoreHealth, ABusyFileIsWaitedForAndNeverSetAside) {
    TempDir dir;
    const std::string file = writeBigSave(dir.path);
    {
        Lock lock(file);
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            lock.release();
        });
        platform::SqliteStore s(file, 20000);
        releaser.join();
        EXPECT_EQ(s.status(), Status::Saved);
        EXPECT_EQ(s.getInt("scrd2", 0), 9000);
        EXPECT_TRUE(s.setAsidePath().empty());
    }
    Lock lock(file);
    testing::internal::CaptureStderr();
    {
        platform::SqliteStore s(file, 50);
        EXPECT_EQ(s.status(), Status::Unsaved);
        EXPECT_TRUE(s.setAsidePath().empty());
        s.setInt("scrd2", 1);
        s.flush();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("in use"), std::string::npos) << err;
    lock.release();
    EXPECT_FALSE(fs::exists(file + ".corrupt"));
    platform::SqliteStore after(file);
    EXPECT_EQ(after.getInt("scrd2", 0), 9000);  // nothing was lost or written over
}

TEST(SettingsStoreHealth, AWriteErrorSaysWhy) {
    TempDir dir;
    const std::string file = writeBigSave(dir.path);
    platform::SqliteStore s(file, 50);
    s.setInt("scrd3", 8000);
    Lock lock(file);
    testing::internal::CaptureStderr();
    s.flush();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not write"), std::string::npos) << err;
    EXPECT_EQ(err.find("not an error"), std::string::npos) << err;
    EXPECT_NE(err.find("locked"), std::string::npos) << err;
    lock.release();
    s.flush();  // kept: the next flush succeeds
    platform::SqliteStore again(file);
    EXPECT_EQ(again.getInt("scrd3", 0), 8000);
}

TEST(SettingsStoreHealth, APathThatIsNotAFileIsRefusedAndLeftAlone) {
    TempDir dir;
    const fs::path folder = dir.path / "save.db";
    fs::create_directories(folder / "inside");
    const fs::path fifo = dir.path / "pipe.db";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& p : {folder, fifo}) {
        testing::internal::CaptureStderr();
        {
            platform::SqliteStore s(p.string());
            EXPECT_EQ(s.status(), Status::NotAFile);
            EXPECT_FALSE(s.isOpen());
            s.setInt("scrd1", 600);
            EXPECT_EQ(s.getInt("scrd1", 0), 600);  // plays on, unsaved
            s.flush();
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(p.string() + ".corrupt")) << p;
    }
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// A file the player may not read or write is reported, never set aside; one
// that is only not writable still shows its progress. Run as an ordinary user:
// root reads everything, so the child process gives up root first.
TEST(SettingsStoreHealth, AnUnreadableFileIsReportedNotSetAside) {
    TempDir dir;
    const std::string file = writeBigSave(dir.path);
    fs::permissions(dir.path, fs::perms::all);
    auto runAsPlayer = [&](fs::perms mode, Status want, int wantScore) {
        fs::permissions(file, mode);
        const pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
            std::freopen("/dev/null", "w", stderr);
            platform::SqliteStore s(file);
            _exit(s.status() == want && s.getInt("scrd2", 0) == wantScore && s.setAsidePath().empty() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "mode " << static_cast<int>(mode);
    };
    runAsPlayer(fs::perms::none, Status::Unsaved, 0);
    runAsPlayer(fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, Status::ReadOnly, 9000);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(file + ".corrupt"));
    EXPECT_TRUE(integrityOk(file));
    // A header SQLite cannot use, on a file the player may not write: not ours
    // to move either.
    patchByte(file, 47, 9);
    const std::string foreign = contentOf(file);
    runAsPlayer(fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, Status::Unsaved, 0);
    EXPECT_FALSE(fs::exists(file + ".corrupt"));
    EXPECT_EQ(contentOf(file), foreign);
}

}  // namespace store_health

}  // namespace
