#include "Replay.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include "Screenshot.h"
#include "Session.h"

namespace headless {

namespace {

struct Shape {
    int min, max;      // numbers taken
    int group;         // > 0: the count must be a multiple of it
    bool integers;     // every number must be a whole number
};

// Numbers on one line, for the commands that take a list.
constexpr int kMaxNumbers = 1 << 20;

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> s = {
        {"frames", {1, 1, 0, true}}, {"wait", {1, 1, 0, false}}, {"down", {3, kMaxNumbers, 3, false}},
        {"move", {3, kMaxNumbers, 3, false}}, {"up", {3, kMaxNumbers, 3, false}}, {"cancel", {1, kMaxNumbers, 0, true}},
        {"tap", {2, 2, 0, false}},   {"drag", {5, 5, 0, false}},       {"accel", {3, 3, 0, false}},
        {"back", {0, 0, 0, false}},  {"background", {0, 0, 0, false}}, {"foreground", {0, 0, 0, false}},
        {"show", {1, 1, 0, true}},
    };
    return s;
}

constexpr int kMaxFrames = std::numeric_limits<int>::max();
// NAME.png has to fit the usual 255-byte limit on a file name.
constexpr size_t kMaxShotName = 255 - 4;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]digits[.digits][e[+-]digits], either side of the point may be empty but
// not both. strtod alone would also take hex, "inf", "nan" and leading blanks.
bool isDecimal(const std::string& w) {
    size_t i = 0;
    const size_t n = w.size();
    if (i < n && (w[i] == '+' || w[i] == '-')) ++i;
    size_t digits = 0;
    for (; i < n && isDigit(w[i]); ++i) ++digits;
    if (i < n && w[i] == '.')
        for (++i; i < n && isDigit(w[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < n && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < n && (w[i] == '+' || w[i] == '-')) ++i;
        size_t exponent = 0;
        for (; i < n && isDigit(w[i]); ++i) ++exponent;
        if (exponent == 0) return false;
    }
    return i == n;
}

enum class Number { ok, notDecimal, tooLarge };

Number parseNumber(const std::string& word, double& out) {
    if (!isDecimal(word)) return Number::notDecimal;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size()) return Number::notDecimal;
    // Overflow comes back as infinity; underflow (ERANGE too) is just a tiny
    // number or zero, which is what was written.
    return std::isfinite(out) ? Number::ok : Number::tooLarge;
}

bool fitsInt(double v) {
    return v >= static_cast<double>(std::numeric_limits<int>::min()) && v <= static_cast<double>(kMaxFrames);
}

bool isControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\r') || c == 0x7f; }

// A bad word can be a whole file long; the message only needs its start.
std::string quote(const std::string& word) {
    constexpr size_t kShown = 64;
    if (word.size() <= kShown) return "\"" + escapeForMessage(word) + "\"";
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + escapeForMessage(word.substr(0, cut)) + "...\"";
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> w;
    size_t i = 0;
    while (i < line.size()) {
        const size_t start = line.find_first_not_of(" \t\r", i);
        if (start == std::string::npos) break;
        size_t stop = line.find_first_of(" \t\r", start);
        if (stop == std::string::npos) stop = line.size();
        w.push_back(line.substr(start, stop - start));
        i = stop;
    }
    return w;
}

}  // namespace

bool forEachCommand(const std::string& source, const std::function<bool(Command&)>& each, std::string& error) {
    int lineNo = 0;
    // Line by line from the text itself: a script may be as big as a long
    // recorded session, and no second copy of it is made.
    for (size_t pos = 0; pos < source.size();) {
        size_t eol = source.find('\n', pos);
        if (eol == std::string::npos) eol = source.size();
        std::string raw(source, pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        auto fail = [&](const std::string& what) {
            error = std::to_string(lineNo) + ": " + what;
            return false;
        };
        // Checked before anything else: a NUL would end a word further down
        // (a shot name, a path), and other control bytes are never meant.
        for (const char ch : raw)
            if (isControl(static_cast<unsigned char>(ch)))
                return fail("control byte " + escapeForMessage(std::string(1, ch)) +
                            " in the line (only tab and carriage return may appear)");
        if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        const std::vector<std::string> w = splitWords(raw);
        if (w.empty()) continue;
        Command c;
        c.name = w[0];
        c.line = lineNo;
        const int args = static_cast<int>(w.size()) - 1;
        if (c.name == "shot") {
            if (args != 1) return fail("shot takes one NAME, got " + std::to_string(args) + " arguments");
            const std::string& name = w[1];
            // A picture name, not a path: it stays inside the shots folder.
            if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
                name == "..")
                return fail("shot NAME must be a plain file name, got " + quote(name));
            // Found now rather than after the whole game has run.
            if (name.size() > kMaxShotName)
                return fail("shot NAME is " + std::to_string(name.size()) + " bytes, at most " +
                            std::to_string(kMaxShotName) + " fit a file name with .png");
            c.text = name;
            if (!each(c)) return false;
            continue;
        }
        auto it = shapes().find(c.name);
        if (it == shapes().end()) return fail("unknown command " + quote(c.name));
        const Shape& s = it->second;
        if (s.max == kMaxNumbers && args > s.max)
            return fail(c.name + " takes at most " + std::to_string(s.max) + " numbers a line, got " +
                        std::to_string(args));
        if (args < s.min || args > s.max || (s.group > 0 && args % s.group != 0)) {
            std::string want = s.group ? "a multiple of " + std::to_string(s.group) + " numbers (ID X Y ...)"
                               : s.min == s.max ? std::to_string(s.min) + " arguments"
                                                : "at least " + std::to_string(s.min) + " arguments";
            return fail(c.name + " takes " + want + ", got " + std::to_string(args));
        }
        const bool isCount = c.name == "frames" || c.name == "wait" || c.name == "drag";
        for (int i = 1; i <= args; ++i) {
            double v;
            switch (parseNumber(w[i], v)) {
            case Number::ok: break;
            case Number::notDecimal: return fail(quote(w[i]) + " is not a decimal number");
            case Number::tooLarge: return fail(quote(w[i]) + " is too large");
            }
            const bool count = isCount && i == args;  // frames N, wait S, drag's N
            const bool id = !count && (s.integers || (s.group == 3 && (i - 1) % 3 == 0));
            if ((id || (count && c.name != "wait")) && std::floor(v) != v)
                return fail(quote(w[i]) + " must be a whole number");
            if (id && !fitsInt(v)) return fail(quote(w[i]) + " is too large for an ID or tag");
            if (count) {
                if (v < 0) return fail(quote(w[i]) + " must not be negative");
                // The frame count is an int on the way to the session.
                const double frames = c.name == "wait" ? std::floor(v * 60 + 0.5) : v;
                if (frames > kMaxFrames)
                    return fail(quote(w[i]) + " is more than " + std::to_string(kMaxFrames) + " frames");
            } else if (!id && c.name != "accel" && std::fabs(v) > std::numeric_limits<float>::max()) {
                // Touch points travel as floats.
                return fail(quote(w[i]) + " is too large for a coordinate");
            }
            c.numbers.push_back(v);
        }
        if (c.name == "drag" && c.numbers[4] < 1) return fail("drag needs at least 1 step");
        if (!each(c)) return false;
    }
    return true;
}

bool parseScript(const std::string& source, std::vector<Command>& out, std::string& error) {
    return forEachCommand(
        source, [&](Command& c) {
            out.push_back(std::move(c));
            return true;
        },
        error);
}

namespace {

bool runCommand(Session& session, const Command& c, const std::string& shotDir, std::string& error) {
    auto fingers = [](const std::vector<double>& n) {
        std::vector<Session::Finger> f;
        for (size_t i = 0; i + 2 < n.size(); i += 3)
            f.push_back({static_cast<int>(n[i]), static_cast<float>(n[i + 1]), static_cast<float>(n[i + 2])});
        return f;
    };
    const auto& n = c.numbers;
    if (c.name == "frames") session.frames(static_cast<int>(n[0]));
    else if (c.name == "wait") session.wait(n[0]);
    else if (c.name == "down") session.down(fingers(n));
    else if (c.name == "move") session.move(fingers(n));
    else if (c.name == "up") session.up(fingers(n));
    else if (c.name == "cancel") {
        std::vector<int> ids;
        for (double v : n) ids.push_back(static_cast<int>(v));
        session.cancel(ids);
    } else if (c.name == "tap") session.tap(static_cast<float>(n[0]), static_cast<float>(n[1]));
    else if (c.name == "drag")
        session.drag(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                     static_cast<float>(n[3]), static_cast<int>(n[4]));
    else if (c.name == "accel") session.accel(n[0], n[1], n[2]);
    else if (c.name == "back") session.back();
    else if (c.name == "background") session.background();
    else if (c.name == "foreground") session.foreground();
    else if (c.name == "show") session.show(static_cast<int>(n[0]));
    else if (c.name == "shot") {
        const std::string path = (std::filesystem::path(shotDir) / (c.text + ".png")).string();
        std::string why;
        if (!platform::writeScreenshot(session.director(), path, why)) {
            error = "line " + std::to_string(c.line) + ": cannot write " + escapeForMessage(path) + ": " +
                    escapeForMessage(why);
            return false;
        }
    }
    return true;
}

}  // namespace

bool runScript(Session& session, const std::vector<Command>& commands, const std::string& shotDir,
               std::string& error) {
    for (const Command& c : commands)
        if (!runCommand(session, c, shotDir, error)) return false;
    session.runQueuedInput();
    return true;
}

bool checkScript(const std::string& source, std::string& error) {
    return forEachCommand(source, [](Command&) { return true; }, error);
}

bool playScript(Session& session, const std::string& source, const std::string& shotDir, std::string& error) {
    std::string parseError;
    bool ran = true;
    forEachCommand(
        source, [&](Command& c) { return ran = runCommand(session, c, shotDir, error); }, parseError);
    if (!ran) return false;
    if (!parseError.empty()) {
        error = parseError;  // only when the text was not checked first
        return false;
    }
    session.runQueuedInput();
    return true;
}

}  // namespace headless
