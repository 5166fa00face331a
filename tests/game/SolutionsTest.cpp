// Every stage's solution script, played from the stage dispatch, must clear
// its stage with a new best on a fresh store.
#include <gtest/gtest.h>

#include <filesystem>

#include "SolutionScripts.h"
#include "platform/headless/Replay.h"
#include "platform/headless/Session.h"

namespace {

std::vector<int> stagesWithSolutions() {
    std::vector<int> out;
    for (int n = 1; n <= 50; ++n)
        if (std::filesystem::exists(solutions::pathOf(n))) out.push_back(n);
    return out;
}

class Solution : public testing::TestWithParam<int> {};

TEST_P(Solution, ClearsItsStage) {
    const int n = GetParam();
    const std::string name = solutions::pathOf(n).filename().string();
    std::vector<headless::Command> commands;
    std::string error;
    ASSERT_TRUE(headless::parseScript(solutions::textOf(n).value_or(""), commands, error)) << name << ":" << error;

    headless::Session session;
    session.launchStage(n);
    ASSERT_TRUE(headless::runScript(session, commands, testing::TempDir(), error)) << error;

    const std::string prefix = "clear stage=" + std::to_string(n) + " ";
    bool cleared = false;
    for (const std::string& e : session.eventsSince(0))
        if (e.rfind(prefix, 0) == 0 && e.size() >= 8 && e.substr(e.size() - 8) == "best=new") cleared = true;
    std::string log;
    for (const std::string& l : session.log()) log += l + "\n";
    EXPECT_TRUE(cleared) << name << " did not clear stage " << n << "; its log:\n" << log;
}

INSTANTIATE_TEST_SUITE_P(Stages, Solution, testing::ValuesIn(stagesWithSolutions()),
                         [](const testing::TestParamInfo<int>& i) { return "stage" + std::to_string(i.param); });

}  // namespace
