// libFuzzer target: the replay script parser on arbitrary bytes. Besides not
// crashing, what it accepts must be safe to play and what it says must be
// safe to print.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/Replay.h"

namespace {

// Aborting is what makes libFuzzer keep the input as a crash. The detail may hold raw input bytes,
// hence the escaping before it is printed.
void require(bool ok, const char* what, const std::string& detail) {
    if (ok) return;
    std::fprintf(stderr, "replay_parser_fuzz: %s: %s\n", what, headless::escapeForMessage(detail).c_str());
    std::abort();
}

bool hasRawControl(const std::string& s) {
    // Read as unsigned, since a signed char from 0x80 up would be negative and count as below
    // 0x20.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// Written apart from the escaper so that a wrong escape shows as a mismatch.
bool unescape(const std::string& s, std::string& out) {
    // Only lower-case digits count, so an escape written as \x1B is a mismatch.
    auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') return false;  // a bare quote would end the quoted text early
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        if (s[i] == '\\' || s[i] == '"') {
            out += s[i];
        } else if (s[i] == 'x' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            // For \x1b this is 1 * 16 + 11 = 27. Skipping two leaves i on the last digit, and the
            // loop's own step moves past it.
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

// Indexes numbers without looking at its size, so the parser must already have refused a command
// with too few of them. Lines must rise strictly, which also allows one command a line at most.
void checkCommand(const headless::Command& c, int previousLine) {
    static const std::set<std::string> known = {"frames", "wait", "down", "move", "up", "cancel", "tap", "drag",
                                                "accel", "back", "background", "foreground", "show", "shot"};
    require(known.count(c.name) == 1, "unknown command accepted", c.name);
    require(c.line > previousLine, "line numbers out of order", c.name);
    for (double v : c.numbers) require(std::isfinite(v), "a number that is not finite", c.name);
    // A double holds 2147483647 exactly, so the comparisons below do not round at the limit.
    constexpr double maxInt = std::numeric_limits<int>::max();
    if (c.name == "frames") require(c.numbers[0] >= 0 && c.numbers[0] <= maxInt, "frames out of range", c.name);
    // Seconds are checked as rounded frames at 60 a second: 35791394 gives 2147483640 and fits,
    // 35791395 gives 2147483700 and does not.
    if (c.name == "wait")
        require(c.numbers[0] >= 0 && std::floor(c.numbers[0] * 60 + 0.5) <= maxInt, "wait out of range", c.name);
    if (c.name == "drag") require(c.numbers[4] >= 1 && c.numbers[4] <= maxInt, "drag steps out of range", c.name);
    if (c.name == "shot") {
        // 251 bytes plus ".png" make 255, the usual limit for a file name.
        require(!c.text.empty() && c.text.size() <= 251, "shot name length", c.text);
        // The explicit length 3 keeps the NUL in the search set; without it the string would end
        // after the backslash.
        require(c.text.find_first_of(std::string("/\\\0", 3)) == std::string::npos && c.text != "." &&
                    c.text != ".." && !hasRawControl(c.text),
                "shot name is not a plain file name", c.text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);

    std::vector<headless::Command> commands;
    std::string error;
    if (headless::parseScript(source, commands, error)) {
        int line = 0;
        for (const headless::Command& c : commands) {
            checkCommand(c, line);
            line = c.line;
        }
    } else {
        size_t digits = 0;
        while (digits < error.size() && error[digits] >= '0' && error[digits] <= '9') ++digits;
        require(digits > 0 && error.compare(digits, 2, ": ") == 0, "error does not start with its line", error);
        require(!hasRawControl(error), "raw control byte in the message", error);
        require(error.size() < 400, "message too long", error);
    }

    // Escaping is tried on the whole input whether or not it parsed, so bytes the parser refuses
    // are covered too.
    const std::string escaped = headless::escapeForMessage(source);
    std::string back;
    require(!hasRawControl(escaped), "escape left a control byte", escaped);
    require(unescape(escaped, back) && back == source, "escape does not round-trip", escaped);
    return 0;
}
