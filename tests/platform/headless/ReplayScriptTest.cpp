// The replay script parser: what it must refuse before anything runs, what it
// must still take, that its messages are safe to print on a terminal, and
// that a long script is played without holding it twice over.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/Replay.h"

namespace {

using headless::Command;

std::string printable(const std::string& s) { return headless::escapeForMessage(s); }

// Raw bytes that a terminal would act on, or that are not UTF-8 at all.
bool hasRawControl(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f || c >= 0x80) return true;
    return false;
}

struct Bad {
    std::string script;
    int line;
    std::string says;  // part of the message
};

// A line of a million numbers is cut in the test's own report too.
void PrintTo(const Bad& b, std::ostream* os) { *os << printable(b.script.substr(0, 200)); }

class RejectedScript : public testing::TestWithParam<Bad> {};

TEST_P(RejectedScript, NamesTheLineAndWhy) {
    const Bad& b = GetParam();
    std::vector<Command> commands;
    std::string error;
    ASSERT_FALSE(headless::parseScript(b.script, commands, error)) << printable(b.script);
    EXPECT_EQ(error.rfind(std::to_string(b.line) + ": ", 0), 0u) << printable(error);
    EXPECT_NE(error.find(b.says), std::string::npos) << printable(error);
    EXPECT_FALSE(hasRawControl(error)) << printable(error);
}

std::string longName(size_t n) { return std::string(n, 'n'); }

std::string repeated(const std::string& word, size_t n) {
    std::string out;
    out.reserve(word.size() * n);
    for (size_t i = 0; i < n; ++i) out += word;
    return out;
}

std::string fingers(size_t n) { return repeated(" 1 2 3", n); }

INSTANTIATE_TEST_SUITE_P(
    Replay, RejectedScript,
    testing::Values(
        // Numbers are decimal: none of strtod's other spellings.
        Bad{"frames 0x3C\n", 1, "not a decimal number"}, Bad{"wait inf\n", 1, "not a decimal number"},
        Bad{"tap nan 1\n", 1, "not a decimal number"}, Bad{"tap 1 0x1p3\n", 1, "not a decimal number"},
        Bad{"accel 1 1 infinity\n", 1, "not a decimal number"}, Bad{"tap . 1\n", 1, "not a decimal number"},
        Bad{"tap 1e 1\n", 1, "not a decimal number"}, Bad{"tap 1e+ 1\n", 1, "not a decimal number"},
        Bad{"tap +-1 1\n", 1, "not a decimal number"}, Bad{"tap 1,5 1\n", 1, "not a decimal number"},
        Bad{"wait 1e400\n", 1, "too large"}, Bad{"accel -1e309 0 0\n", 1, "too large"},
        // Control bytes end words early or reach the terminal: the line is refused.
        Bad{std::string("frames 1\nshot x\0y\n", 17), 2, "control byte \\x00"},
        Bad{"frames 1\x1b[2J\n", 1, "control byte \\x1b"}, Bad{"# note\x07\n", 1, "control byte \\x07"},
        Bad{"tap 1\v2\n", 1, "control byte \\x0b"}, Bad{"back\x7f\n", 1, "control byte \\x7f"},
        // Text quoted back is escaped, even where it is not a control byte.
        Bad{"jump\xc2\x9b\x32J\n", 1, "\"jump\\xc2\\x9b2J\""}, Bad{"go\xff\n", 1, "\"go\\xff\""},
        Bad{"shot a/\"b\n", 1, "\"a/\\\"b\""},
        // NAME.png must fit a file name; found before the game runs.
        Bad{"frames 1\nshot " + longName(252) + "\n", 2, "252 bytes"},
        // Counts must fit the frame counter.
        Bad{"wait 35791395\n", 1, "frames"}, Bad{"wait 1e300\n", 1, "frames"},
        Bad{"frames 2147483648\n", 1, "frames"}, Bad{"frames 1e18\n", 1, "frames"},
        Bad{"drag 0 0 1 1 2147483648\n", 1, "frames"}, Bad{"drag 0 0 1 1 0\n", 1, "at least 1 step"},
        Bad{"frames -1\n", 1, "negative"}, Bad{"wait -0.5\n", 1, "negative"}, Bad{"frames 1.5\n", 1, "whole"},
        // IDs and tags are ints, points are floats on the way in.
        Bad{"down 3000000000 1 1\n", 1, "too large"}, Bad{"show -2147483649\n", 1, "too large"},
        Bad{"tap 1e39 0\n", 1, "too large for a coordinate"},
        // A line holds at most 1,048,576 numbers, and the message says so.
        Bad{"down" + fingers(1000000) + "\n", 1, "at most 1048576 numbers a line, got 3000000"},
        Bad{"cancel" + repeated(" 1", 1048577) + "\n", 1, "at most 1048576 numbers a line, got 1048577"}));

struct Good {
    std::string script;
    std::string name;
    std::vector<double> numbers;
};

void PrintTo(const Good& g, std::ostream* os) { *os << printable(g.script); }

class AcceptedScript : public testing::TestWithParam<Good> {};

TEST_P(AcceptedScript, ParsesTheNumbersAsWritten) {
    const Good& g = GetParam();
    std::vector<Command> commands;
    std::string error;
    ASSERT_TRUE(headless::parseScript(g.script, commands, error)) << printable(error);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].name, g.name);
    EXPECT_EQ(commands[0].numbers, g.numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Replay, AcceptedScript,
    testing::Values(
        // Underflow is a tiny number, not an error.
        Good{"wait 1e-308\n", "wait", {1e-308}}, Good{"accel 1e-400 0 -1\n", "accel", {0, 0, -1}},
        Good{"tap -1.5 +2e1\n", "tap", {-1.5, 20}}, Good{"tap .5 5.\n", "tap", {0.5, 5}},
        Good{"tap 1E2 -0\n", "tap", {100, -0.0}},
        // The largest counts that still fit.
        Good{"frames 2147483647\n", "frames", {2147483647}}, Good{"wait 35791394\n", "wait", {35791394}},
        Good{"drag 0 0 1 1 2147483647\n", "drag", {0, 0, 1, 1, 2147483647}},
        Good{"down -2147483648 1 2\n", "down", {-2147483648.0, 1, 2}},
        // Tab and carriage return separate words; a comment may hold anything printable.
        Good{"\ttap\t1 2\r\n", "tap", {1, 2}}, Good{"tap 1 2 # 0x3C \xe6\x97\xa5\n", "tap", {1, 2}}));

TEST(ReplayScript, ShotNameUpToTheFileNameLimit) {
    std::vector<Command> commands;
    std::string error;
    const std::string name(251, 'n');
    ASSERT_TRUE(headless::parseScript("shot " + name + "\n", commands, error)) << error;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].text, name);
}

TEST(ReplayScript, LongBadWordsAreCutInTheMessage) {
    std::vector<Command> commands;
    std::string error;
    ASSERT_FALSE(headless::parseScript("tap " + std::string(100000, '9') + "x 1\n", commands, error));
    EXPECT_LT(error.size(), 200u) << error;
    EXPECT_NE(error.find("...\""), std::string::npos) << error;
}

TEST(ReplayScript, EscapesWhatATerminalWouldActOn) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"a\x1b[31mb", "a\\x1b[31mb"},
        {std::string("x\0y", 3), "x\\x00y"},
        {"say \"hi\" \\", "say \\\"hi\\\" \\\\"},
        {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac"},  // UTF-8 stays readable
        {"\xc2\x9b", "\\xc2\\x9b"},                                // C1 control (CSI)
        {"\xe0\x80\x80", "\\xe0\\x80\\x80"},                        // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                        // surrogate
        {"\xe6\x97", "\\xe6\\x97"},                                // cut short
        {"\xff\xfe", "\\xff\\xfe"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(headless::escapeForMessage(in), want) << want;
}

}  // namespace

namespace {

// Peak memory of one run of the replay tool, in KiB.
long peakKiB(const std::string& script) {
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        execl(VELMORA_REPLAY_BIN, VELMORA_REPLAY_BIN, "--stage", "1", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
    return usage.ru_maxrss;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ASAN 1
#endif

// A script as long as a recorded evening is read, checked and played in
// little more memory than its own text (the parsed commands are never all
// held at once).
TEST(ReplayScript, ALongScriptNeedsLittleMoreMemoryThanItsText) {
#ifdef VELMORA_ASAN
    GTEST_SKIP() << "the sanitizer's own memory hides what the tool holds";
#endif
    const std::string dir = testing::TempDir();
    const std::string small = dir + "/replay-small.txt", big = dir + "/replay-big.txt";
    std::ofstream(small) << "frames 0\n";
    constexpr long kLines = 4 << 20;  // 36 MiB of the shortest command
    {
        std::ofstream out(big);
        const std::string block = [] {
            std::string b;
            for (int i = 0; i < 1024; ++i) b += "frames 0\n";
            return b;
        }();
        for (long i = 0; i < kLines / 1024; ++i) out << block;
    }
    const long textKiB = static_cast<long>(std::filesystem::file_size(big) / 1024);
    const long grew = peakKiB(big) - peakKiB(small);
    EXPECT_LT(grew, 2 * textKiB) << "the script is " << textKiB << " KiB";
    std::filesystem::remove(big);
    std::filesystem::remove(small);
}

}  // namespace
