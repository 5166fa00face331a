// The whole game as a player meets it: a fresh launch on an empty store, the
// title, the stage select (turning its pages), every stage cleared in order
// with its solution, home after each clear, "next" after stage 50 into the
// ending; then the ending's total, stars and share text must match the clears
// in the log. Played in both languages on both screen heights.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "SolutionScripts.h"
#include "platform/headless/Replay.h"
#include "platform/headless/Session.h"
#include "scenes/EndingScene.h"
#include "scenes/SelectStageScene.h"
#include "stages/StageFixture.h"

namespace {

using headless::Session;
using stagetest::Clear;

// Stage 24's dials must show the stars earned on stages 1 to 4 in this run:
// its shipped solution is for a store without stars, so the taps are made here.
std::string stage24Solution(const Clear* clears) {
    const struct {
        float x, y;
    } dials[4] = {{61, 358}, {259, 358}, {61, 278}, {259, 278}};
    std::string s = "wait 1.1\n";
    int taps = 0;
    for (int k = 0; k < 4; ++k)
        for (int t = 0; t < clears[k + 1].rank; ++t, ++taps)
            s += "tap " + std::to_string(dials[k].x) + " " + std::to_string(dials[k].y) + "\nframes 1\n";
    // With no stars at all the code is all zero: one dial goes once round.
    if (taps == 0)
        for (int t = 0; t < 4; ++t) s += "tap 61 358\nframes 1\n";
    return s + "tap 160 300\nwait 0.4\ntap 160 300\nframes 1\n";
}

template <class T>
T* layerOf(Session& s) {
    return dynamic_cast<T*>(s.director().runningScene()->mainLayer());
}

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
        if (stage == 1 || s.runningSceneName() == "TitleScene") {
            s.tap(160, 258);  // the title's start door
            s.wait(0.4);
        }
        auto* select = layerOf<velmora::SelectStageScene>(s);
        ASSERT_NE(select, nullptr) << s.runningSceneName();
        // Turn the pages as a player must, to the one that holds the stage.
        for (int turns = 0; turns < 3 && select->pageStartNum + 20 < stage; ++turns) {
            s.tap(235, 104);
            s.frames(2);
        }
        ASSERT_LT(stage - select->pageStartNum - 1, 20) << "the page of stage " << stage << " never came";
        const int k = stage - select->pageStartNum - 1;
        s.tap(28 + 70.0f * (k % 4) + 27, 390 - 60.0f * (k / 4) + 27);
        s.frames(1);  // the tap starts the 1.0 s fade, as --stage does before its first frame

        std::vector<headless::Command> commands;
        std::string error;
        const std::string script = stage == 24 ? stage24Solution(clears) : solutions::textOf(stage).value_or("");
        ASSERT_TRUE(headless::parseScript(script, commands, error)) << error;
        const size_t from = s.log().size();
        ASSERT_TRUE(headless::runScript(s, commands, testing::TempDir(), error)) << error;
        const std::optional<Clear> clear = stagetest::clearSince(s, from, stage);
        ASSERT_TRUE(clear) << "stage " << stage << " was not cleared";
        clears[stage] = *clear;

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
