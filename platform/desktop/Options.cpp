/*
 * Turns the argument list into an Options value, builds the help text and works out fallbacks for
 * the language, the save file and the asset folder. parseOptions records only what was typed. The
 * fallback functions take the environment's values as arguments and read no variables themselves.
 * The row tables feed usageText but do not drive parseOptions, so a new option needs both a row
 * and a branch there.
 */
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "FrontendHost.h"
#include "common/LaunchSettings.h"
#include "platform/common/Printable.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

// The --screen error text in parseOptions spells this limit out, so the two change together.
constexpr int kMaxSurfacePx = 16384;

// The whole text must be a number: "12" passes, while "12px" stops at the p and fails, with 12
// already in `out`. A minus sign is read, a plus sign or a leading space is not, and a number too
// big for long comes back as an error in ec.
bool parseInt(std::string_view s, long& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first x, so "640x960x2" leaves "960x2" for the height and is refused. The limits
// are tested on the longs, before the casts can cut anything off, and w and h are written only
// when both sides pass, so a bad size leaves them as they were.
bool parseScreen(std::string_view s, int& w, int& h) {
    const size_t x = s.find('x');
    long pw = 0, ph = 0;
    if (x == std::string_view::npos || !parseInt(s.substr(0, x), pw) || !parseInt(s.substr(x + 1), ph)) return false;
    if (pw < 1 || ph < 1 || pw > kMaxSurfacePx || ph > kMaxSurfacePx) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

bool isSet(const char* v) { return v && *v; }

// What the player typed, quoted back without its control bytes.
std::string echo(std::string_view v) { return "'" + platform::escapeForMessage(std::string(v)) + "'"; }

}  // namespace

// The one list of what the program takes and which keys it answers: --help
// prints it, and a test holds the manual page (packaging/velmora.6.in) to it.
const std::vector<ManualRow>& optionRows() {
    static const std::vector<ManualRow> rows = {
        {"--lang en|ja", "device language (default: from LC_ALL, LC_MESSAGES, LANG)"},
        {"--screen WxH", "surface size in pixels (default 640x1136; 640x960 is the short screen)"},
        {"--store FILE", "save file (default $XDG_DATA_HOME/velmora/save.db)"},
        {"--assets DIR", "pictures, fonts and sounds (default: the installed or built-in folder)"},
        {"--fullscreen", "fill the desktop"},
        {"--stage N", "start in stage N (1 to 50), past the title"},
        {"--frames N", "quit after N frames"},
        {"--shot FILE", "when quitting, save the window's picture as a PNG"},
        {"--record FILE", "write the session as a replay script (play it with velmora-replay)"},
        {"--walkthrough URL", "the hints page (http, https or file; default: the page shipped with the game)"},
        {"--more-games URL", "the other-games page (http, https or file; default: the page shipped with the game)"},
        {"--verbose", "log host calls, command words, the game's events and hints to stderr"},
        {"--version", "print the version and quit"},
        {"--help, -h", "this text"},
    };
    return rows;
}

const std::vector<ManualRow>& keyRows() {
    static const std::vector<ManualRow> rows = {
        {"left mouse button", "a finger"},
        {"right mouse button", "a pinned finger: it stays down; a right drag moves it, a right click lifts it"},
        {"arrow keys", "tilt while held: left / right roll it, up / down pitch it"},
        {"1 to 9", "tilt 74 degrees at once: 4 6 8 2 an edge down, 7 9 1 3 a corner, 5 flat"},
        {"Ctrl + mouse move, middle button drag", "tilt as far as the mouse goes, up to 89 degrees"},
        {"0, Home", "lay the phone flat"},
        {"F", "turn the phone face down / up"},
        {"H, ? Hint", "the stage's hint, one step a press"},
        {"S, F2", "the settings (or the gear beside ? Hint): sound, volume, language, pause, reset progress"},
        {"P", "pause / go on"},
        {"Escape, Backspace", "the phone's back key"},
        {"F1", "show / hide the controls (Escape hides them too)"},
        {"F11, Alt+Enter", "fullscreen / window"},
    };
    return rows;
}

std::string usageText() {
    std::string out = "usage: velmora [options]\n";
    // Each list in one column, two spaces past its longest name.
    auto list = [&](const std::vector<ManualRow>& rows) {
        // Measured for each list on its own. The longest option name, "--walkthrough URL", has 17
        // characters, so "--verbose" with 9 gets 10 spaces and its text starts in the same column.
        // strlen counts bytes, so names need to stay ASCII to line up.
        size_t width = 0;
        for (const ManualRow& r : rows) width = std::max(width, std::strlen(r.name));
        for (const ManualRow& r : rows) {
            out += "  ";
            out += r.name;
            out.append(width + 2 - std::strlen(r.name), ' ');
            out += r.what;
            out += '\n';
        }
    };
    list(optionRows());
    out += "keys in the window (F1 shows them too):\n";
    list(keyRows());
    return out;
}

// Reads left to right, so a repeated option keeps its last value, and stops at the first error
// with the earlier options already stored in `out`. --help and --version only set a flag: a
// mistake after them still fails the parse.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // Moving i here uses up the value, so the loop goes on with the word after it.
            v = argv[++i];
            return true;
        };
        // A value that must not be empty, stored into `into`.
        auto text = [&](std::string& into, const char* what) {
            std::string_view v;
            if (!value(v)) return false;
            if (v.empty()) {
                error = std::string(arg) + " needs " + what;
                return false;
            }
            into = v;
            return true;
        };
        // A page the game may open: http, https or file only.
        auto address = [&](std::string& into) {
            if (!text(into, "an address")) return false;
            if (frontend::isOpenableUrl(into)) return true;
            error = std::string(arg) + " takes an http, https or file address, not " + echo(into);
            return false;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            // An exact match: "ja_JP" is refused here, though languageFromLocale accepts it.
            if (v != "en" && v != "ja") {
                error = "--lang takes en or ja, not " + echo(v);
                return false;
            }
            out.language = v;
        } else if (arg == "--screen") {
            if (!value(v)) return false;
            if (!parseScreen(v, out.widthPx, out.heightPx)) {
                error = "--screen takes WIDTHxHEIGHT in pixels (1 to 16384), not " + echo(v);
                return false;
            }
        } else if (arg == "--store") {
            if (!text(out.storePath, "a file name")) return false;
        } else if (arg == "--assets") {
            if (!text(out.assetDir, "a folder")) return false;
        } else if (arg == "--walkthrough") {
            if (!address(out.walkthroughUrl)) return false;
        } else if (arg == "--more-games") {
            if (!address(out.moreGamesUrl)) return false;
        } else if (arg == "--record") {
            if (!text(out.recordPath, "a file name")) return false;
        } else if (arg == "--shot") {
            if (!text(out.shotPath, "a file name")) return false;
        } else if (arg == "--stage") {
            long n = 0;
            if (!value(v)) return false;
            // Tested as a long, before the cast to int. 0 is refused too: it is the field's
            // default, for no stage asked.
            if (!parseInt(v, n) || n < 1 || n > 50) {
                error = "--stage takes a stage number from 1 to 50, not " + echo(v);
                return false;
            }
            out.stage = static_cast<int>(n);
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // 0 is a valid count, but a negative one is refused because the field uses it for
            // running until closed.
            if (!parseInt(v, out.frames) || out.frames < 0) {
                error = "--frames takes a count of frames, not " + echo(v);
                return false;
            }
        } else {
            error = "unknown option " + echo(arg);
            return false;
        }
    }
    return true;
}

// The first variable that is set decides alone, even when it is not Japanese: LC_ALL=C with
// LANG=ja_JP.UTF-8 gives "en". With none set, the empty string stands in, so strncmp never gets a
// null pointer.
std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = isSet(lcAll) ? lcAll : isSet(lcMessages) ? lcMessages : isSet(lang) ? lang : "";
    return std::strncmp(chosen, "ja", 2) == 0 ? "ja" : "en";
}

// Only builds the path and creates no folder. XDG_DATA_HOME=/data gives /data/velmora/save.db,
// while "data" is passed over in favour of HOME.
std::string defaultStorePath(const char* xdgDataHome, const char* home) {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (isSet(xdgDataHome) && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "velmora" / "save.db").string();
    if (isSet(home)) return (fs::path(home) / ".local" / "share" / "velmora" / "save.db").string();
    return "save.db";
}

std::string defaultAssetDir(const std::string& builtIn, const std::string& executablePath) {
    std::error_code ec;
    if (!executablePath.empty()) {
        // The first parent_path drops the file name, the second its folder: /usr/bin/velmora gives
        // /usr, so /usr/share/velmora is tried, then /usr/assets. Passing ec to is_directory makes
        // a failed lookup count as no folder instead of throwing.
        const fs::path prefix = fs::path(executablePath).parent_path().parent_path();
        for (const fs::path& beside : {prefix / "share" / "velmora", prefix / "assets"})
            if (fs::is_directory(beside, ec)) return beside.string();
    }
    if (!builtIn.empty() && fs::is_directory(builtIn, ec)) return builtIn;
    // The folder named here may not exist, but the result is never empty.
    return builtIn.empty() ? "assets" : builtIn;
}

std::string moreGamesPage(const std::string& assetDir) {
    return velmora::shippedPageUrl(assetDir, fs::path("moregames") / "index.html");
}

}  // namespace desktop
