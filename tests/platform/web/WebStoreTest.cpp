// The browser build's pieces that need no browser: the text store kept in
// IndexedDB and the device-motion reading in the game's terms.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "DeviceMotion.h"
#include "TextStore.h"
#include "data/GameDataManager.h"
#include "tests/ChildProcess.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testfiles::contentOf;

struct TempDir : testfiles::TempDir {
    TempDir() : testfiles::TempDir("textstore-") {}
    std::string file() const { return (path / "velmora-store.txt").string(); }
};

void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(TextStore, ValuesReadBackAtOnceAndSurviveReopening) {
    TempDir dir;
    int durable = 0;
    {
        platform::TextStore s(dir.file(), [&] { ++durable; });
        EXPECT_EQ(s.getInt("scrd1", -1), -1);
        s.setInt("scrd1", 9952);
        s.setInt("scrc1", -1297824104);
        s.setBool("seen", true);
        s.setInt("not a key", 5);  // kept for the session only
        EXPECT_EQ(s.getInt("scrd1", 0), 9952);
        EXPECT_EQ(s.getInt("not a key", 0), 5);
        EXPECT_FALSE(fs::exists(dir.file())) << "nothing is written before a flush";
        s.flush();
        s.flush();  // nothing new: the folder is not copied again
        EXPECT_EQ(durable, 1);
        EXPECT_FALSE(fs::exists(dir.file() + ".tmp"));
    }
    platform::TextStore again(dir.file());
    EXPECT_EQ(again.getInt("scrd1", 0), 9952);
    EXPECT_EQ(again.getInt("scrc1", 0), -1297824104);
    EXPECT_TRUE(again.getBool("seen", false));
    EXPECT_EQ(again.getInt("not a key", 7), 7);
    EXPECT_TRUE(again.setAsidePath().empty());
}

TEST(TextStore, AFlushReplacesTheWholeFileAndRewritingTheSameValueWritesNothing) {
    TempDir dir;
    int durable = 0;
    platform::TextStore s(dir.file(), [&] { ++durable; });
    s.setInt("scrd1", 100);
    s.flush();
    s.setInt("scrd1", 100);
    s.flush();
    EXPECT_EQ(durable, 1);
    s.setInt("scrd2", 200);
    s.flush();
    EXPECT_EQ(durable, 2);
    std::map<std::string, int> values;
    EXPECT_TRUE(platform::TextStore::parse(contentOf(dir.file()), values));
    EXPECT_EQ(values, (std::map<std::string, int>{{"scrd1", 100}, {"scrd2", 200}}));
}

// Whatever the file holds, the store opens: a file that is not a whole store
// is set aside byte for byte and what could be read is carried over.
TEST(TextStore, DamagedFilesAreSetAsideAndWhatParsedIsCarriedOver) {
    const std::string good = platform::TextStore::serialize({{"scrd1", 9952}, {"scrd2", 9000}});
    std::string changed = good;
    changed[changed.find("9952")] = '8';
    struct Case {
        const char* name;
        std::string text;
        std::map<std::string, int> carried;
    } cases[] = {
        {"cut short", good.substr(0, good.find("scrd2") + 7), {{"scrd1", 9952}}},
        {"a changed digit", changed, {{"scrd1", 8952}, {"scrd2", 9000}}},
        {"no check line", good.substr(0, good.find("check")), {{"scrd1", 9952}, {"scrd2", 9000}}},
        {"something after the check", good + "scrd3 1\n", {{"scrd1", 9952}, {"scrd2", 9000}}},
        {"another header", "other-store 2\nscrd1 5\n", {}},
        {"a number out of range", "velmora-store 1\nscrd1 99999999999\ncheck 0\n", {}},
        {"not text at all", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeAll(dir.file(), c.text);
        std::map<std::string, int> values;
        EXPECT_FALSE(platform::TextStore::parse(c.text, values));
        int durable = 0;
        platform::TextStore s(dir.file(), [&] { ++durable; });
        EXPECT_EQ(s.setAsidePath(), dir.file() + ".corrupt");
        EXPECT_EQ(contentOf(dir.file() + ".corrupt"), c.text);
        for (const auto& [k, v] : c.carried) EXPECT_EQ(s.getInt(k, -1), v) << k;
        EXPECT_EQ(s.getInt("scrd3", -1), -1);
        // Written at once, with no save of the session's own: a session with
        // no new best must not leave the damaged file to be found again.
        values.clear();
        EXPECT_TRUE(platform::TextStore::parse(contentOf(dir.file()), values)) << "carried values saved whole";
        for (const auto& [k, v] : c.carried) EXPECT_EQ(values[k], v) << k;
        EXPECT_EQ(durable, 1) << "the repaired folder goes to IndexedDB";
        platform::TextStore next(dir.file());
        EXPECT_TRUE(next.setAsidePath().empty());
    }
}

// A write the file system refuses (here: a file-size limit) is said once,
// with the reason, to stderr and to the page's hook; the play goes on.
TEST(TextStore, AWriteThatFailsIsSaidOnceWithItsReason) {
    TempDir dir;
    const auto [status, said] = testfiles::inChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit tiny{8, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &tiny) != 0) return 3;
        platform::TextStore s(dir.file());
        std::vector<std::string> told;
        s.setWriteFailureHook([&](const std::string& why) { told.push_back(why); });
        auto plain = [](int stored, int) { return stored; };
        using Kept = engine::SettingsStore::Kept;
        const Kept first = s.keepIfBetter({"scrd1", 9952, "scrc1", 1, plain});
        const Kept second = s.keepIfBetter({"scrd2", 9000, "scrc2", 2, plain});
        s.flush();
        const bool ok = first == Kept::Unsaved && second == Kept::Unsaved && told.size() == 1 && told[0] == "File too large" &&
                        s.getInt("scrd1", 0) == 9952;
        return ok ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("cannot be written (File too large)"), std::string::npos) << said;
    EXPECT_EQ(said.find("cannot be written"), said.rfind("cannot be written")) << said;
}

// The page's copy to IndexedDB failing (a full quota, an aborted
// transaction) is a failed save: the next save says so, and every flush
// copies the file again, with nothing new, until a copy is kept.
TEST(TextStore, AFailedCopyToIndexedDbIsAFailedSaveTriedAgainUntilKept) {
    using Kept = engine::SettingsStore::Kept;
    auto plain = [](int stored, int) { return stored; };
    TempDir dir;
    int copies = 0;
    std::vector<std::string> told;
    platform::TextStore s(dir.file(), [&] { ++copies; });
    s.setWriteFailureHook([&](const std::string& why) { told.push_back(why); });
    EXPECT_EQ(s.keepIfBetter({"scrd1", 9852, "scrc1", 1, plain}), Kept::New);
    s.durableResult(false, "the storage is full");
    EXPECT_EQ(told, std::vector<std::string>{"the storage is full"});
    EXPECT_EQ(s.keepIfBetter({"scrd1", 9902, "scrc1", 2, plain}), Kept::Unsaved) << "judged by the copy that failed";
    s.flush();  // nothing new in memory: the file is still copied again
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(told.size(), 1u) << "said once while it goes on failing";
    s.durableResult(true, "");
    EXPECT_TRUE(s.isSaving());
    s.flush();
    EXPECT_EQ(copies, 3) << "a kept copy is not copied again";
    EXPECT_EQ(s.keepIfBetter({"scrd1", 9952, "scrc1", 3, plain}), Kept::New);
    s.durableResult(false, "aborted");
    EXPECT_EQ(told.size(), 2u) << "a new failure after a kept copy is said again";
    // Known before the game starts (the page's probe): said at the first save, not at once.
    TempDir other;
    platform::TextStore early(other.file(), [] {});
    std::vector<std::string> heard;
    early.setWriteFailureHook([&](const std::string& why) { heard.push_back(why); });
    early.durableResult(false, "refused", false);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(early.keepIfBetter({"scrd1", 9000, "scrc1", 1, plain}), Kept::Unsaved);
    EXPECT_EQ(heard, std::vector<std::string>{"refused"});
}

// Another tab's copy, merged in by the game's rule: each stage keeps the
// better trusted best with its check value; an untrusted one never wins.
TEST(TextStore, AnotherTabsCopyIsMergedTheBetterBestWinning) {
    using velmora::GameDataManager;
    const auto pair = [](int stage, int points, int check) {
        return std::map<std::string, int>{{"scrd" + std::to_string(stage), points},
                                          {"scrc" + std::to_string(stage), check}};
    };
    const int c = GameDataManager::checkValue(1, 9935);
    std::map<std::string, int> theirs = pair(1, 9935, c);
    theirs.merge(pair(2, 9999, 12345));  // a failed check
    theirs.merge(pair(3, 9100, GameDataManager::checkValue(3, 9100)));
    theirs["pageStartNum"] = 20;

    TempDir dir;
    int copies = 0;
    platform::TextStore s(dir.file(), [&] { ++copies; });
    s.setMergeRule(GameDataManager::mergeSaved);
    s.setInt("scrd1", 9786);
    s.setInt("scrc1", GameDataManager::checkValue(1, 9786));
    s.setInt("scrd2", 9500);
    s.setInt("scrc2", GameDataManager::checkValue(2, 9500));
    s.setInt("scrd3", 9800);
    s.setInt("scrc3", GameDataManager::checkValue(3, 9800));
    s.setInt("pageStartNum", 40);
    s.flush();
    EXPECT_TRUE(s.mergeFrom(platform::TextStore::serialize(theirs)));
    EXPECT_EQ(s.getInt("scrd1", 0), 9935);
    EXPECT_EQ(s.getInt("scrc1", 0), c);
    EXPECT_EQ(s.getInt("scrd2", 0), 9500) << "an untrusted best never wins";
    EXPECT_EQ(s.getInt("scrd3", 0), 9800) << "a worse best never wins";
    EXPECT_EQ(s.getInt("pageStartNum", 0), 40) << "this tab's own page stays";
    EXPECT_EQ(copies, 1) << "merging writes the file; the caller copies it";
    std::map<std::string, int> file;
    EXPECT_TRUE(platform::TextStore::parse(contentOf(dir.file()), file));
    EXPECT_EQ(file["scrd1"], 9935);
    EXPECT_FALSE(s.mergeFrom(platform::TextStore::serialize(theirs))) << "nothing new the second time";
    EXPECT_FALSE(s.mergeFrom("velmora-store 1\nscrd1 10000\n")) << "a cut copy with no check value adds nothing";
    EXPECT_EQ(s.getInt("scrd1", 0), 9935);
    // The progress reset lowers every best on purpose: the copy it replaces
    // does not bring them back, until IndexedDB holds the reset.
    s.setInt("scrd1", 0);
    s.setInt("scrc1", 0);
    s.flush();
    EXPECT_FALSE(s.mergeFrom(platform::TextStore::serialize(theirs)));
    EXPECT_EQ(s.getInt("scrd1", -1), 0);
    s.durableResult(true, "");
    EXPECT_TRUE(s.mergeFrom(platform::TextStore::serialize(theirs))) << "a later copy's best counts again";
    EXPECT_EQ(s.getInt("scrd1", 0), 9935);
}

TEST(TextStore, ASecondDamagedFileNeverOverwritesTheFirst) {
    TempDir dir;
    writeAll(dir.file(), "first");
    { platform::TextStore s(dir.file()); }
    writeAll(dir.file(), "second");
    platform::TextStore s(dir.file());
    EXPECT_EQ(s.setAsidePath(), dir.file() + ".corrupt.1");
    EXPECT_EQ(contentOf(dir.file() + ".corrupt"), "first");
    EXPECT_EQ(contentOf(dir.file() + ".corrupt.1"), "second");
}

TEST(TextStore, AFolderInThePlaceOfTheFileIsLeftAloneAndThePlayGoesOnUnsaved) {
    TempDir dir;
    fs::create_directories(fs::path(dir.file()) / "kept");
    platform::TextStore s(dir.file());
    s.setInt("scrd1", 1);
    s.flush();
    EXPECT_EQ(s.getInt("scrd1", 0), 1);
    EXPECT_FALSE(s.isSaving());
    EXPECT_TRUE(fs::is_directory(fs::path(dir.file()) / "kept"));
    EXPECT_FALSE(fs::exists(dir.file() + ".corrupt"));
}

TEST(DeviceMotion, BrowserReadingsBecomeTheGamesSignsInG) {
    constexpr double g = web::kStandardGravity;
    const double s45 = std::sqrt(0.5) * g;
    struct Case {
        const char* attitude;
        double x, y, z;
        bool inverted;
        engine::Acceleration want;
    } cases[] = {
        {"face up on a table", 0, 0, g, false, {0, 0, -1}},
        {"face down", 0, 0, -g, false, {0, 0, 1}},
        {"upright in portrait", 0, g, 0, false, {0, -1, 0}},
        {"right edge lower by 45 degrees", -s45, 0, s45, false, {std::sqrt(0.5), 0, -std::sqrt(0.5)}},
        {"face up, older iOS", 0, 0, -g, true, {0, 0, -1}},
        {"right edge lower, older iOS", s45, 0, -s45, true, {std::sqrt(0.5), 0, -std::sqrt(0.5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attitude);
        const auto a = web::accelerationFromMotion(c.x, c.y, c.z, c.inverted);
        ASSERT_TRUE(a);
        EXPECT_NEAR(a->x, c.want.x, 1e-12);
        EXPECT_NEAR(a->y, c.want.y, 1e-12);
        EXPECT_NEAR(a->z, c.want.z, 1e-12);
    }
}

TEST(DeviceMotion, MissingOrBrokenReadingsAreNoReading) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y, z;
    } cases[] = {{0, 0, 0}, {nan, 0, 9.8}, {0, inf, 0}, {0, 0, -inf}};
    for (const Case& c : cases) EXPECT_FALSE(web::accelerationFromMotion(c.x, c.y, c.z, false));
}

}  // namespace
