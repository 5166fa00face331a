// A real best is always saved: stored values no clear can give never block
// it, on the desktop's SQLite file and on the browser's text file; two copies
// of the game on one file never write over a better score; a save the disk
// refuses is said once and logged as unsaved, not as a new best.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "SolutionScripts.h"
#include "TextStore.h"
#include "data/GameDataManager.h"
#include "platform/common/SqliteStore.h"
#include "platform/headless/Replay.h"
#include "platform/headless/Session.h"
#include "tests/ChildProcess.h"
#include "tests/GameScores.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;
using velmora::GameDataManager;

struct TempDir : testfiles::TempDir {
    TempDir() : testfiles::TempDir("save-rel-") {}
    std::string file(const char* name) const { return (path / name).string(); }
};

// Values written straight into the file, as an old version, an editor or a
// damaged copy would leave them (64-bit values included).
void seedSqlite(const std::string& file, const std::map<std::string, long long>& values) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    for (const auto& [k, v] : values) {
        const std::string sql = "INSERT INTO settings VALUES ('" + k + "', " + std::to_string(v) + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
}

void seedText(const std::string& file, const std::map<std::string, long long>& values) {
    std::map<std::string, int> ints;
    for (const auto& [k, v] : values) ints[k] = static_cast<int>(v);
    std::ofstream(file, std::ios::binary) << platform::TextStore::serialize(ints);
}

struct Kind {
    const char* name;
    void (*seed)(const std::string&, const std::map<std::string, long long>&);
    std::function<std::unique_ptr<engine::SettingsStore>(const std::string&)> open;
};

const Kind kKinds[] = {
    {"sqlite", seedSqlite, [](const std::string& f) { return std::make_unique<platform::SqliteStore>(f); }},
    {"text", seedText, [](const std::string& f) { return std::make_unique<platform::TextStore>(f); }},
};

// Stage 1's solution on `store`; the clear line it logged.
std::string clearStageOne(engine::SettingsStore& store, const std::string& before = "") {
    headless::Session s;
    s.director().setStore(&store);
    s.launchStage(1);
    std::vector<headless::Command> commands;
    std::string error;
    EXPECT_TRUE(headless::parseScript(before + solutions::textOf(1).value_or(""), commands, error)) << error;
    EXPECT_TRUE(headless::runScript(s, commands, testing::TempDir(), error)) << error;
    for (const std::string& e : s.eventsSince(0))
        if (e.rfind("clear stage=1 ", 0) == 0) return e;
    return "";
}

std::string bestOf(const std::string& clearLine) {
    const size_t at = clearLine.find(" best=");
    return at == std::string::npos ? "" : clearLine.substr(at + 6);
}

// Lets this process's files grow to `bytes` at most, as a full disk would
// (RLIM_INFINITY: room again); a write past it fails rather than killing it.
bool diskHolds(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, RLIM_INFINITY};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
constexpr rlim_t kFullDisk = 512;

constexpr int kFast = 9952;  // stage 1's solution
const long long kCheck10000 = GameDataManager::checkValue(1, 10000);

struct Stored {
    const char* why;
    std::map<std::string, long long> values;
    const char* best;     // what the 9952 clear logs
    int kept;             // scrd1 afterwards
    bool sqliteOnly;      // values only SQLite can hold
};

const Stored kStored[] = {
    {"points above 10000 with their own check value", {{"scrd1", 10001}, {"scrc1", GameDataManager::checkValue(1, 10001)}},
     "new", kFast, false},
    {"points with a wrong check value", {{"scrd1", 9990}, {"scrc1", GameDataManager::checkValue(1, 9990) + 1}}, "new",
     kFast, false},
    {"2^32 + 10000 with the check value of 10000", {{"scrd1", 4294977296LL}, {"scrc1", kCheck10000}}, "new", kFast,
     true},
    {"a real, better best", {{"scrd1", 9990}, {"scrc1", GameDataManager::checkValue(1, 9990)}}, "old", 9990, false},
    {"a real, worse best", {{"scrd1", 9000}, {"scrc1", GameDataManager::checkValue(1, 9000)}}, "new", kFast, false},
};

TEST(SaveReliability, OnlyAVerifiedBestBlocksANewOne) {
    for (const Kind& kind : kKinds) {
        for (const Stored& c : kStored) {
            if (c.sqliteOnly && std::string(kind.name) != "sqlite") continue;
            SCOPED_TRACE(std::string(kind.name) + ": " + c.why);
            TempDir dir;
            const std::string file = dir.file("save");
            kind.seed(file, c.values);
            testing::internal::CaptureStderr();
            {
                auto store = kind.open(file);
                EXPECT_EQ(bestOf(clearStageOne(*store)), c.best);
            }
            testing::internal::GetCapturedStderr();
            auto again = kind.open(file);
            EXPECT_EQ(again->getInt("scrd1", 0), c.kept);
            EXPECT_EQ(again->getInt("scrc1", 0), GameDataManager::checkValue(1, c.kept));
        }
    }
}

// The unverified read still shows what is stored (stage buttons, stars, the
// furthest open stage); only values no int holds read as absent.
TEST(SaveReliability, ValuesPastTheIntRangeReadAsAbsent) {
    TempDir dir;
    const std::string file = dir.file("save.db");
    seedSqlite(file, {{"scrd1", 4294977296LL}, {"scrc1", kCheck10000}, {"scrd2", 10001},
                      {"pageStartNum", 4294967316LL}, {"scrd3", -4294967296LL}});
    platform::SqliteStore store(file);
    engine::Director director("/nonexistent");
    director.setStore(&store);
    const testgame::Scores scores(director);
    EXPECT_EQ(store.getInt("scrd1", -7), -7);
    EXPECT_EQ(store.getInt("scrd3", -7), -7);
    EXPECT_EQ(scores.getGameScore(2), 10001);
    EXPECT_EQ(scores.getTotalScore(), 0);
    EXPECT_EQ(scores.getShowStageNum(), 1);
    EXPECT_EQ(scores.getPageStartNum(), 0);
}

using testfiles::inChild;

size_t count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// The other copy is the replay tool itself: another program entirely. It
// clears stage 1 fast (9952) on `file` and saves it as a new best.
void clearFastInAnotherProgram(const TempDir& dir, const std::string& file) {
    const std::string out = dir.file("fast.log");
    const std::string command = std::string(VELMORA_REPLAY_BIN) + " --stage 1 --store " + file + " " +
                                solutions::pathOf(1).string() + " > " + out + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(testfiles::contentOf(out).find("points=9952 rank=3 best=new"), std::string::npos)
        << testfiles::contentOf(out);
}

// A forked copy of the game runs `copy` on `file` and, at the point where it
// calls its `handOver`, waits while the replay tool clears stage 1 fast on the
// same file. Gives the copy's exit status (its `copy` result, or 3 when the
// handover itself failed).
int whileAnotherProgramClearsFast(const TempDir& dir, const std::string& file,
                                  const std::function<int(const std::function<bool()>& handOver)>& copy) {
    int ready[2], go[2];
    if (pipe(ready) != 0 || pipe(go) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        std::freopen("/dev/null", "w", stderr);
        _exit(copy([&] {
            char byte = 1;
            return write(ready[1], &byte, 1) == 1 && read(go[0], &byte, 1) == 1;
        }));
    }
    char byte = 0;
    const bool handedOver = read(ready[0], &byte, 1) == 1;
    if (handedOver) {
        clearFastInAnotherProgram(dir, file);
        EXPECT_EQ(write(go[1], &byte, 1), 1);
    }
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The fast clear is what the save holds, with its check value.
void expectTheFastBest(const std::string& file) {
    platform::SqliteStore after(file);
    EXPECT_EQ(after.getInt("scrd1", 0), kFast);
    EXPECT_EQ(after.getInt("scrc1", 0), GameDataManager::checkValue(1, kFast));
}

// Two copies of the game on one save: a slow stage 1 (501 points) whose copy
// read the save before a fast one (9952) saved, and that ends after it. The
// slow one must see the better score and leave it.
TEST(SaveReliability, TwoCopiesOnOneSaveKeepTheBetterScore) {
    TempDir dir;
    const std::string file = dir.file("save.db");
    const int status = whileAnotherProgramClearsFast(dir, file, [&](const auto& handOver) {
        platform::SqliteStore store(file);  // read now, before the fast copy saves
        if (!handOver()) return 3;
        const std::string clear = clearStageOne(store, "wait 9000\n");
        return clear.find("points=501 ") != std::string::npos && bestOf(clear) == "old" ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the slow copy did not say best=old";
    expectTheFastBest(file);
}

// A full disk (here: a file-size limit the save cannot grow past): the clear is
// logged as unsaved, not as a new best, the reason is said once however often
// the game flushes, and the player's hook hears it once.
TEST(SaveReliability, ASaveTheDiskRefusesIsSaidOnceAndNotCalledNew) {
    TempDir dir;
    const std::string file = dir.file("save.db");
    { platform::SqliteStore fresh(file); }
    const auto [status, err] = inChild([&] {
        int told = 0;
        std::string clear;
        {
            platform::SqliteStore store(file);
            store.setWriteFailureHook([&](const std::string&) { ++told; });
            if (!diskHolds(kFullDisk)) return 3;
            clear = clearStageOne(store);
            store.flush();  // the background, then the quit
            store.flush();
            if (store.getInt("scrd1", 0) != kFast) return 4;  // this session still shows it
        }
        return bestOf(clear) == "unsaved" && told == 1 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(count(err, "could not write"), 1u) << err;
    platform::SqliteStore after(file);
    EXPECT_EQ(after.getInt("scrd1", 0), 0);
    EXPECT_TRUE(after.setAsidePath().empty());
}

}  // namespace

// A copy whose save failed once (a full disk, here a file-size limit) keeps its
// better-for-now clear waiting; when the disk has room again another copy
// saves a better one. What the first still holds is judged against that, at
// its exit's flush or at its next clear, and never written over it.
struct Late {
    const char* when;
    const char* again;       // a second clear of the first copy, after the other's save
    const char* againLogs;   // what that clear logs
};

const Late kLate[] = {
    {"at the exit's flush", nullptr, nullptr},
    {"at a second, slower clear", "wait 0.5\n", "points=9902 rank=2 best=old"},
};

TEST(SaveReliability, AClearLeftUnsavedNeverWritesOverALaterBetterOne) {
    for (const Late& c : kLate) {
        SCOPED_TRACE(c.when);
        TempDir dir;
        const std::string file = dir.file("save.db");
        { platform::SqliteStore fresh(file); }
        const int status = whileAnotherProgramClearsFast(dir, file, [&](const auto& handOver) {
            int rc = 0;
            {
                platform::SqliteStore store(file);
                if (!diskHolds(kFullDisk)) return 3;
                if (clearStageOne(store, "wait 1\n").find("points=9852 rank=2 best=unsaved") == std::string::npos) rc = 4;
                if (!diskHolds(RLIM_INFINITY) || !handOver()) return 3;
                if (c.again && clearStageOne(store, c.again).find(c.againLogs) == std::string::npos) rc = 5;
            }
            return rc;
        });
        EXPECT_EQ(status, 0) << "4: the first clear was not unsaved; 5: the second clear was not old";
        expectTheFastBest(file);
    }
}

// A progress reset after a clear the disk refused is the player's latest
// word: the waiting best is not written back once the disk has room.
TEST(SaveReliability, AResetAfterAnUnsavedClearStays) {
    TempDir dir;
    const std::string file = dir.file("save.db");
    { platform::SqliteStore fresh(file); }
    const auto [status, err] = inChild([&] {
        platform::SqliteStore store(file);
        if (!diskHolds(kFullDisk)) return 3;
        if (bestOf(clearStageOne(store)) != "unsaved") return 4;
        if (!diskHolds(RLIM_INFINITY)) return 3;
        engine::Director director("/nonexistent");
        director.setStore(&store);
        testgame::Scores(director).resetProgress();
        store.flush();
        return 0;
    });
    EXPECT_EQ(status, 0) << err;
    platform::SqliteStore after(file);
    EXPECT_EQ(after.getInt("scrd1", 0), 0);
}

// With no better one saved meanwhile, the clear the disk refused is written by
// the first flush after the disk has room again (the background, the quit).
TEST(SaveReliability, AnUnsavedClearIsWrittenOnceThereIsRoom) {
    TempDir dir;
    const std::string file = dir.file("save.db");
    { platform::SqliteStore fresh(file); }
    const auto [status, err] = inChild([&] {
        platform::SqliteStore store(file);
        if (!diskHolds(kFullDisk)) return 3;
        if (bestOf(clearStageOne(store)) != "unsaved") return 4;
        if (!diskHolds(RLIM_INFINITY)) return 3;
        store.flush();
        return 0;
    });
    EXPECT_EQ(status, 0) << err;
    expectTheFastBest(file);
}
