#include "Replay.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "Screenshot.h"
#include "Session.h"

namespace headless {

namespace {

struct Shape {
    int min, max;      // numbers taken
    int group;         // > 0: the count must be a multiple of it
    bool integers;     // every number must be a whole number
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> s = {
        {"frames", {1, 1, 0, true}}, {"wait", {1, 1, 0, false}},      {"down", {3, 1 << 20, 3, false}},
        {"move", {3, 1 << 20, 3, false}}, {"up", {3, 1 << 20, 3, false}}, {"cancel", {1, 1 << 20, 0, true}},
        {"tap", {2, 2, 0, false}},   {"drag", {5, 5, 0, false}},       {"accel", {3, 3, 0, false}},
        {"back", {0, 0, 0, false}},  {"background", {0, 0, 0, false}}, {"foreground", {0, 0, 0, false}},
        {"show", {1, 1, 0, true}},
    };
    return s;
}

bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool isWhole(double v) { return std::floor(v) == v && std::fabs(v) < 2e9; }

}  // namespace

bool parseScript(const std::string& source, std::vector<Command>& out, std::string& error) {
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = std::to_string(lineNo) + ": " + what;
            return false;
        };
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
                return fail("shot NAME must be a plain file name, got \"" + name + "\"");
            c.text = name;
            out.push_back(std::move(c));
            continue;
        }
        auto it = shapes().find(c.name);
        if (it == shapes().end()) return fail("unknown command \"" + c.name + "\"");
        const Shape& s = it->second;
        if (args < s.min || args > s.max || (s.group > 0 && args % s.group != 0)) {
            std::string want = s.group ? "a multiple of " + std::to_string(s.group) + " numbers (ID X Y ...)"
                               : s.min == s.max ? std::to_string(s.min) + " arguments"
                                                : "at least " + std::to_string(s.min) + " arguments";
            return fail(c.name + " takes " + want + ", got " + std::to_string(args));
        }
        for (int i = 1; i <= args; ++i) {
            double v;
            if (!parseNumber(w[i], v)) return fail("\"" + w[i] + "\" is not a number");
            const bool needsWhole = s.integers || (s.group == 3 && (i - 1) % 3 == 0) || (c.name == "drag" && i == 5);
            if (needsWhole && !isWhole(v)) return fail("\"" + w[i] + "\" must be a whole number");
            if ((c.name == "frames" || c.name == "wait" || (c.name == "drag" && i == 5)) && v < 0)
                return fail("\"" + w[i] + "\" must not be negative");
            c.numbers.push_back(v);
        }
        if (c.name == "drag" && c.numbers[4] < 1) return fail("drag needs at least 1 step");
        out.push_back(std::move(c));
    }
    return true;
}

bool runScript(Session& session, const std::vector<Command>& commands, const std::string& shotDir,
               std::string& error) {
    auto fingers = [](const std::vector<double>& n) {
        std::vector<Session::Finger> f;
        for (size_t i = 0; i + 2 < n.size(); i += 3)
            f.push_back({static_cast<int>(n[i]), static_cast<float>(n[i + 1]), static_cast<float>(n[i + 2])});
        return f;
    };
    for (const Command& c : commands) {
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
                error = "line " + std::to_string(c.line) + ": cannot write " + path + ": " + why;
                return false;
            }
        }
    }
    session.runQueuedInput();
    return true;
}

}  // namespace headless
