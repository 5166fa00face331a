// Every stage's solution script, played from the stage dispatch, must clear
// its stage with a new best on a fresh store.
#include <gtest/gtest.h>

#include <filesystem>

#include "SolutionScripts.h"
#include "platform/headless/Replay.h"
#include "platform/headless/Session.h"
#include "tests/game/stages/StageFixture.h"

namespace {

class Solution : public testing::TestWithParam<int> {};

// The parameter is the stage number, and each one plays in a new session, so no earlier clear can
// stand in the way of a new best.
TEST_P(Solution, ClearsItsStage) {
    const int n = GetParam();
    const std::string name = solutions::pathOf(n).filename().string();
    std::vector<headless::Command> commands;
    std::string error;
    const std::optional<std::string> script = solutions::textOf(n);
    // A missing script has to stop the test here, because the next line dereferences the optional.
    ASSERT_TRUE(script) << "stage " << n << " has no solution script " << solutions::pathOf(n);
    ASSERT_TRUE(headless::parseScript(*script, commands, error)) << name << ":" << error;

    headless::Session session;
    session.launchStage(n);
    ASSERT_TRUE(headless::runScript(session, commands, testing::TempDir(), error)) << error;

    // Searching from 0 covers the whole log. A clear that was no new best fails just like no clear
    // at all.
    const std::optional<stagetest::Clear> clear = stagetest::clearSince(session, 0, n);
    const bool cleared = clear && clear->newBest;
    std::string log;
    for (const std::string& l : session.log()) log += l + "\n";
    EXPECT_TRUE(cleared) << name << " did not clear stage " << n << "; its log:\n" << log;
}

// Range leaves out its end, so this gives stages 1 to 50, named stage1 to stage50.
INSTANTIATE_TEST_SUITE_P(Stages, Solution, testing::Range(1, 51),
                         [](const testing::TestParamInfo<int>& i) { return "stage" + std::to_string(i.param); });

}  // namespace
