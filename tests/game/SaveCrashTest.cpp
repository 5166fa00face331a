// Kills a process at random moments while it clears stages and saves, as a
// phone ends a game without warning. After every kill the save must open
// without being set aside, pass SQLite's integrity check, hold a check value
// for every best score, and never have lost a best that was reported saved or
// gone down. VELMORA_CRASH_KILLS sets the number of kills.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "data/GameDataManager.h"
#include "tests/GameScores.h"
#include "engine/Director.h"
#include "platform/common/SqliteStore.h"
#include "tests/StoreCheck.h"

namespace {

namespace fs = std::filesystem;
using velmora::GameDataManager;

int killCount() {
    const char* v = std::getenv("VELMORA_CRASH_KILLS");
    const long n = v ? std::strtol(v, nullptr, 10) : 0;
    return n > 0 ? static_cast<int>(n) : 200;
}

// The child: clears random stages with random points for ever, saving a
// better result as the game does, and reports each save once it returned.
[[noreturn]] void clearAndSaveForever(const std::string& file, int reportFd, unsigned seed) {
    std::freopen("/dev/null", "w", stderr);
    engine::Director director("/nonexistent");
    platform::SqliteStore store(file);
    director.setStore(&store);
    const testgame::Scores scores(director);
    std::mt19937 rng(seed);
    for (;;) {
        const int stage = 1 + static_cast<int>(rng() % 50);
        // A little better than the best, as a player's next clear often is.
        const int best = std::max(500, scores.getGameScore(stage));
        if (best >= 10000) continue;
        const int points = std::min(10000, best + 1 + static_cast<int>(rng() % 40));
        scores.saveGameScore(stage, points);
        char line[32];
        const int n = std::snprintf(line, sizeof line, "%d %d\n", stage, points);
        if (write(reportFd, line, static_cast<size_t>(n)) != n) _exit(1);
    }
}

using storecheck::integrityOk;

TEST(SaveCrash, RandomKillsNeverLoseOrBreakASave) {
    const fs::path dir = fs::path(testing::TempDir()) / ("save-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "save.db").string();
    std::map<int, int> best;  // per stage: the highest best known to be saved
    std::mt19937 rng(20261224);
    const int kills = killCount();
    int reportedSaves = 0;
    for (int k = 0; k < kills; ++k) {
        if (k % 500 == 499) {
            // A fresh save now and then, so the bests never fill up and every
            // kill finds the child saving.
            fs::remove(file);
            fs::remove(file + "-journal");
            best.clear();
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            clearAndSaveForever(file, fds[1], static_cast<unsigned>(k));
        }
        close(fds[1]);
        std::string reports;
        if (k % 4 == 0) {
            // Every fourth kill comes while the child is saving in earnest: after
            // its first save has returned, however slow the machine is.
            pollfd first{fds[0], POLLIN, 0};
            char buf[64];
            if (poll(&first, 1, 10000) == 1) {
                const ssize_t n = read(fds[0], buf, sizeof buf);
                if (n > 0) reports.append(buf, static_cast<size_t>(n));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 25000));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

        // Saves the child reported had returned, so they must have reached the file.
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) reports.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        std::map<int, int> reported;
        for (size_t at = 0, end; (end = reports.find('\n', at)) != std::string::npos; at = end + 1) {
            int stage = 0, points = 0;
            if (std::sscanf(reports.c_str() + at, "%d %d", &stage, &points) == 2) {
                reported[stage] = std::max(reported[stage], points);
                ++reportedSaves;
            }
        }

        SCOPED_TRACE("kill " + std::to_string(k));
        {
            // The next launch: the save opens as it is, never set aside.
            platform::SqliteStore store(file);
            ASSERT_TRUE(store.setAsidePath().empty()) << "a killed save was taken for a damaged one";
            for (int stage = 1; stage <= 50; ++stage) {
                const int points = store.getInt("scrd" + std::to_string(stage), 0);
                if (points != 0) {
                    ASSERT_EQ(store.getInt("scrc" + std::to_string(stage), 0),
                              GameDataManager::checkValue(stage, points))
                        << "stage " << stage << " has points without their check value";
                }
                ASSERT_GE(points, best[stage]) << "stage " << stage << "'s best went down";
                ASSERT_GE(points, reported[stage]) << "stage " << stage << " lost a save that had returned";
                best[stage] = points;
            }
        }
        ASSERT_TRUE(integrityOk(file));
    }
    std::printf("%d kills, %d saves returned before them\n", kills, reportedSaves);
    EXPECT_GT(reportedSaves, 0) << "no kill came late enough for a save: the test proved nothing";
    fs::remove_all(dir);
}

}  // namespace
