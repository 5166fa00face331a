#include <gtest/gtest.h>

#include <string>

#include "data/GameDataManager.h"
#include "engine/Director.h"
#include "engine/MemoryStore.h"
#include "tests/GameScores.h"

namespace {

using velmora::GameDataManager;

struct Store {
    engine::MemoryStore store;
    engine::Director director{"/nonexistent"};
    testgame::Scores scores{director};
    Store() { director.setStore(&store); }
    void clear(int stage, int points) { scores.saveGameScore(stage, points); }
};

TEST(StagePoints, TenThousandMinusTheTimeButNeverBelow501) {
    struct Case {
        int centis, points;
    } cases[] = {{0, 10000}, {80, 9920}, {9498, 502}, {9499, 501}, {9500, 501}, {20000, 501}};
    for (const Case& c : cases) EXPECT_EQ(GameDataManager::getStagePoint(c.centis), c.points) << c.centis;
}

TEST(StageRanking, StarsAgainstTheParTime) {
    struct Case {
        int stage, centis, stars;
        const char* why;
    } cases[] = {
        {1, 80, 3, "stage 1 at its par of 0.80 s"},        {1, 81, 2, "one hundredth over par"},
        {1, 380, 2, "par plus three seconds"},             {1, 381, 1, "any slower clear"},
        {31, 1100, 3, "stage 31's long par"},              {31, 1400, 2, "stage 31 par plus 3 s"},
        {31, 1401, 1, "stage 31 slower"},                   {50, 9500, 1, "the slowest points still earn a star"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(GameDataManager::getStageRanking(c.stage, GameDataManager::getStagePoint(c.centis)), c.stars);
    }
    for (int stage : {0, 51, -3}) EXPECT_EQ(GameDataManager::getStageRanking(stage, 10000), 0) << stage;
    for (int stage = 1; stage <= 50; ++stage) EXPECT_EQ(GameDataManager::getStageRanking(stage, 0), 0) << stage;
}

// Every stage's par time in hundredths, stage 1 first: three stars at par,
// two one hundredth over it.
constexpr int kParTimes[50] = {
    80,   360, 90,  200, 270, 220, 140, 110, 300, 180,  // 1 to 10
    250,  90,  130, 250, 110, 350, 260, 220, 320, 310,  // 11 to 20
    520,  200, 250, 300, 300, 250, 180, 350, 550, 320,  // 21 to 30
    1100, 500, 550, 200, 800, 450, 920, 530, 580, 330,  // 31 to 40
    450,  500, 500, 200, 240, 150, 650, 500, 320, 900,  // 41 to 50
};

TEST(StageRanking, EveryStagesParTime) {
    for (int stage = 1; stage <= 50; ++stage) {
        const int par = kParTimes[stage - 1];
        SCOPED_TRACE("stage " + std::to_string(stage) + ", par " + std::to_string(par));
        EXPECT_EQ(GameDataManager::getStageRanking(stage, GameDataManager::getStagePoint(par)), 3);
        EXPECT_EQ(GameDataManager::getStageRanking(stage, GameDataManager::getStagePoint(par + 1)), 2);
    }
}

TEST(ScoreStore, NoDataMeansStageOneOpenAndNothingWon) {
    Store s;
    EXPECT_EQ(s.scores.getShowStageNum(), 1);
    EXPECT_EQ(s.scores.getTotalScore(), 0);
    EXPECT_EQ(s.scores.getTotalMyStar(), 0);
    EXPECT_EQ(s.scores.getPageStartNum(), 0);
}

TEST(ScoreStore, TheFirstGapDecidesTheFurthestOpenStage) {
    Store s;
    for (int stage : {1, 2, 3, 6}) s.clear(stage, 9900);
    EXPECT_EQ(s.scores.getShowStageNum(), 4);
    EXPECT_EQ(s.scores.getTotalScore(), 4 * 9900);
    for (int stage = 1; stage <= 50; ++stage) s.clear(stage, 9000);
    EXPECT_EQ(s.scores.getShowStageNum(), 50);
    EXPECT_EQ(GameDataManager::getMaxStageNow(), 50);
}

TEST(ScoreStore, SavingWritesBothKeysAndFlushesOnce) {
    Store s;
    EXPECT_EQ(s.scores.saveIfNewBest(7, 9861), GameDataManager::Best::New);
    EXPECT_EQ(s.store.getInt("scrd7", 0), 9861);
    EXPECT_EQ(s.store.getInt("scrc7", 0), GameDataManager::checkValue(7, 9861));
    EXPECT_EQ(s.store.flushCount(), 1);
}

// Points typed into the store by hand raise the stars and open stages, but
// never the total score, which only counts points with their check value.
TEST(ScoreStore, TamperedPointsCountForStarsButNotForTheTotal) {
    Store s;
    s.clear(1, 9950);
    s.store.setInt("scrd2", 10000);                                           // no check value
    s.store.setInt("scrd3", 9990);
    s.store.setInt("scrc3", GameDataManager::checkValue(3, 9000));            // someone else's check
    s.store.setInt("scrd4", 20000);
    s.store.setInt("scrc4", GameDataManager::checkValue(4, 20000));           // over the maximum
    EXPECT_EQ(s.scores.getTotalScore(), 9950);
    EXPECT_EQ(s.scores.getGameScore(2), 10000);
    EXPECT_EQ(s.scores.getShowStageNum(), 5);
    EXPECT_EQ(s.scores.getTotalMyStar(), 3 + 3 + 3 + 3);
    // The check value binds the stage too: the same points moved to another stage fail.
    EXPECT_NE(GameDataManager::checkValue(1, 9950), GameDataManager::checkValue(2, 9950));
}

// Only the three page starts are trusted from the file: -1 or 19 from an older
// or edited save would page the select off its grid for good.
TEST(ScoreStore, OnlyTheThreePageStartsAreTrusted) {
    Store s;
    s.scores.savePageStartNum(20);
    s.scores.savePageStartNum(60);  // above 50: not saved
    EXPECT_EQ(s.scores.getPageStartNum(), 20);
    const struct {
        int stored, read;
    } cases[] = {{0, 0}, {20, 20}, {40, 40}, {-1, 0}, {-20, 0}, {19, 0}, {21, 0}, {60, 0}, {1 << 30, 0}};
    for (const auto& c : cases) {
        s.store.setInt("pageStartNum", c.stored);
        EXPECT_EQ(s.scores.getPageStartNum(), c.read) << c.stored;
    }
}

// A value no clear can give is no score, even with a matching check value:
// it must not pull the ending's total below zero or past the maximum.
TEST(ScoreStore, PointsOutsideTheirRangeAreNoScore) {
    Store s;
    s.clear(1, 9950);
    for (int points : {-5, 0, 1, 500, 10001}) {
        s.store.setInt("scrd2", points);
        s.store.setInt("scrc2", GameDataManager::checkValue(2, points));
        EXPECT_EQ(s.scores.getGameScoreForGameCenter(2), 0) << points;
        EXPECT_EQ(s.scores.getTotalScore(), 9950) << points;
    }
    for (int points : {501, 10000}) {
        s.store.setInt("scrd2", points);
        s.store.setInt("scrc2", GameDataManager::checkValue(2, points));
        EXPECT_EQ(s.scores.getTotalScore(), 9950 + points) << points;
    }
}

}  // namespace
