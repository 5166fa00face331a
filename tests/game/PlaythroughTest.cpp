// The whole game as a player meets it: a fresh launch on an empty store, the
// title, the stage select (turning its pages), every stage cleared in order
// with its solution, home after each clear, "next" after stage 50 into the
// ending; then the ending's total, stars and share text must match the clears
// in the log. Played in both languages on both screen heights.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "PlaythroughSteps.h"
#include "platform/headless/Session.h"
#include "scenes/EndingScene.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using headless::Session;
using stagetest::Clear;

using playthrough::layerOf;

struct Device {
    const char* language;
    int width, height;
};

class Playthrough : public testing::TestWithParam<Device> {};

TEST_P(Playthrough, EveryStageInOrderToTheEnding) {
    const Device run = GetParam();
    headless::SessionOptions options;
    options.language = run.language;
    options.screenWidth = run.width;
    options.screenHeight = run.height;
    // VELMORA_PLAYTHROUGH_DUMP=DIR keeps the run's log and store there, so a
    // change that must not touch the rules can be diffed against the one before.
    const char* dump = std::getenv("VELMORA_PLAYTHROUGH_DUMP");
    const std::string name = dump ? std::string(dump) + "/playthrough_" + run.language + "_" +
                                        std::to_string(run.height)
                                  : std::string();
    if (dump) {
        options.storePath = name + ".db";
        std::remove(options.storePath.c_str());
    }
    Session s(options);
    s.launch();
    s.wait(2.4);  // the loading scene hands over to the title after 2.1 s
    ASSERT_EQ(s.runningSceneName(), "TitleScene");

    Clear clears[51];
    for (int stage = 1; stage <= 50; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_EQ(playthrough::playStage(s, stage, clears, testing::TempDir()), "");

        if (stage < 50) {
            s.tap(85, 177);  // the result panel's home button
            s.wait(0.4);
            ASSERT_EQ(s.runningSceneName(), "TitleScene");
        }
    }
    s.tap(160, 177);  // "next" after stage 50
    s.wait(1.3);
    auto* ending = layerOf<velmora::EndingScene>(s);
    ASSERT_NE(ending, nullptr) << s.runningSceneName();

    int total = 0, stars = 0;
    for (int stage = 1; stage <= 50; ++stage) total += clears[stage].points, stars += clears[stage].rank;
    EXPECT_EQ(ending->totalScore, total);
    EXPECT_EQ(ending->totalStars, stars);
    EXPECT_EQ(ending->maxStars, 150);
    const size_t from = s.log().size();
    s.tap(247, run.height * 320 / run.width > 500 ? 535 : 455);  // the ending's share button
    s.frames(1);
    const std::string want = "Total Score: " + std::to_string(total) + " Star: " + std::to_string(stars) + " / 150";
    bool shared = false;
    for (const std::string& e : s.eventsSince(from))
        if (e.rfind("host shareAction \"" + want, 0) == 0) shared = true;
    EXPECT_TRUE(shared) << "no share of \"" << want << "...\"";
    if (dump) {
        std::ofstream out(name + ".log");
        for (const std::string& line : s.log()) out << line << '\n';
    }
}

INSTANTIATE_TEST_SUITE_P(Game, Playthrough,
                         testing::Values(Device{"en", 640, 1136}, Device{"en", 640, 960}, Device{"ja", 640, 1136},
                                         Device{"ja", 640, 960}),
                         [](const testing::TestParamInfo<Device>& i) {
                             return std::string(i.param.language) + "_" + std::to_string(i.param.height);
                         });

}  // namespace
