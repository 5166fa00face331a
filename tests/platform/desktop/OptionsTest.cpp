// The desktop program's command line and the defaults it reads from the
// environment.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Options.h"

#ifndef VELMORA_PACKAGING_DIR
// Used when the build sets no folder; relative, so it is looked up from the working directory. It
// must stay a string literal, because the test joins it to the file name at compile time.
#define VELMORA_PACKAGING_DIR "packaging"
#endif

namespace {

namespace fs = std::filesystem;
using desktop::Options;

// Puts a program name in front, as a real argv has. The array has no null pointer after its last
// argument, so parseOptions must go by the count alone.
bool parse(std::vector<const char*> args, Options& out, std::string& error) {
    args.insert(args.begin(), "velmora");
    return desktop::parseOptions(static_cast<int>(args.size()), args.data(), out, error);
}

// The headings of one section of a man page (the line after each .TP), as a
// reader sees them: "\-" a hyphen, the alternating-font macros' arguments run
// together, .B's joined by spaces.
std::vector<std::string> manualHeadings(const std::string& page, const std::string& section) {
    std::istringstream in(page);
    std::string line;
    std::vector<std::string> out;
    bool inSection = false, heading = false;
    while (std::getline(in, line)) {
        // Each .SH line either enters the wanted section or leaves it. The match is exact: a
        // heading with quotes or trailing spaces would not be recognised, and the list would come
        // back empty.
        if (line.rfind(".SH ", 0) == 0) {
            inSection = line == ".SH " + section;
            continue;
        }
        if (!inSection) continue;
        if (line == ".TP") {
            heading = true;
            continue;
        }
        if (!heading) continue;
        // Only the one line after .TP is a heading; the description lines that follow are skipped
        // until the next .TP.
        heading = false;
        const size_t space = line.find(' ');
        const std::string macro = line.substr(0, space);
        std::vector<std::string> args;
        std::string arg;
        bool quoted = false, any = false;
        // Runs one step past the end, where a made-up space closes the last argument. A heading
        // line with no space in it starts at that step and yields an empty text, which then shows
        // up as a difference in the comparison.
        for (size_t i = space == std::string::npos ? line.size() : space + 1; i <= line.size(); ++i) {
            const char c = i < line.size() ? line[i] : ' ';
            if (c == '"') {
                quoted = !quoted;
                // Remembers that an argument has begun even if it is still empty, so "" counts as
                // an argument while a run of spaces makes none.
                any = true;
            } else if (c == ' ' && !quoted) {
                if (any) args.push_back(arg);
                arg.clear();
                any = false;
            } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
                arg += '-';
                ++i;
                any = true;
            } else {
                arg += c;
                any = true;
            }
        }
        std::string text;
        // For example, .BI \-\-lang " en|ja" has the arguments "--lang" and " en|ja" and gives
        // "--lang en|ja": the space comes from inside the quotes. With .B a b the space between
        // the two is added here.
        for (const std::string& a : args) text += (macro == ".B" && !text.empty() ? " " : "") + a;
        out.push_back(text);
    }
    return out;
}

std::string lower(std::string s) {
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// --help and the manual page say the same options and keys, in the same
// order, because both come from one list; and every option on it is one the
// program takes.
TEST(DesktopOptions, HelpAndTheManualPageListTheSameOptionsAndKeys) {
    std::ifstream f(VELMORA_PACKAGING_DIR "/velmora.6.in");
    ASSERT_TRUE(f) << VELMORA_PACKAGING_DIR "/velmora.6.in";
    const std::string page((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const struct {
        const char* section;
        const std::vector<desktop::ManualRow>& rows;
    } lists[] = {{"OPTIONS", desktop::optionRows()}, {"CONTROLS", desktop::keyRows()}};
    const std::string help = desktop::usageText();
    for (const auto& l : lists) {
        SCOPED_TRACE(l.section);
        std::vector<std::string> want;
        for (const desktop::ManualRow& r : l.rows) want.push_back(lower(r.name));
        std::vector<std::string> got = manualHeadings(page, l.section);
        for (std::string& g : got) g = lower(g);  // the manual sets a value in italics, --help in capitals
        // Whole lists are compared, so a row that is missing, added, doubled or moved on either
        // side fails.
        EXPECT_EQ(got, want);
        // In --help, each list's texts start in one column.
        size_t column = 0;
        for (const desktop::ManualRow& r : l.rows) {
            // The two spaces before and the one after keep a name from being found inside a longer
            // one or in running text.
            const std::string row = std::string("  ") + r.name + " ";
            const size_t at = help.find(row);
            ASSERT_NE(at, std::string::npos) << r.name;
            const size_t text = help.find(r.what, at);
            ASSERT_NE(text, std::string::npos) << r.what;
            // If the row is on the very first line, rfind gives npos, and adding 1 wraps it to 0,
            // the start of the text.
            const size_t lineStart = help.rfind('\n', at) + 1;
            // The first row sets the column for its list. Zero can stand for "not set yet" because
            // a text comes after its name and so never starts at column 0.
            if (column == 0) column = text - lineStart;
            EXPECT_EQ(text - lineStart, column) << r.name;
            // The search for the text could run on and find the same words in a later row; this
            // ties it to the row's own line of spaces.
            EXPECT_EQ(help.find_first_not_of(' ', at + row.size()), text) << r.name << ": only spaces between";
        }
    }
    // Keyed by the placeholder exactly as the row spells it. A new option with another kind of
    // value needs an entry here, or the test stops at that row.
    const std::map<std::string, const char*> sample = {{"en|ja", "ja"}, {"WxH", "320x480"}, {"FILE", "x.png"},
                                                       {"DIR", "assets"}, {"N", "3"}, {"URL", "https://example.org/"}};
    for (const desktop::ManualRow& r : desktop::optionRows()) {
        std::string name = r.name;
        // Cuts the name at the first space or comma, so of several spellings the first is tried.
        // args keeps a pointer into this string, which must not change before parse() is called.
        name = name.substr(0, name.find_first_of(" ,"));
        std::vector<const char*> args = {name.c_str()};
        const char* space = std::strchr(r.name, ' ');
        // A first space right after a comma separates two spellings and brings no value. In a row
        // like "--screen WxH" the space follows the option itself, so "WxH" is looked up and
        // 320x480 is passed.
        if (space && space[-1] != ',') {
            const auto v = sample.find(space + 1);
            ASSERT_NE(v, sample.end()) << r.name << ": no sample value";
            args.push_back(v->second);
        }
        Options o;
        std::string error;
        EXPECT_TRUE(parse(args, o, error)) << r.name << ": " << error;
    }
}

TEST(DesktopOptions, ReadsEveryOption) {
    Options o;
    std::string error;
    // All options share one command line, so one that took too many or too few arguments would
    // upset those after it.
    ASSERT_TRUE(parse({"--lang", "ja", "--screen", "640x960", "--store", "/tmp/s.db", "--assets", "/tmp/a",
                       "--fullscreen", "--verbose", "--frames", "180", "--shot", "/tmp/x.png", "--walkthrough",
                       "https://example.org/hints", "--more-games", "file:///srv/games.html", "--stage", "48"},
                      o, error))
        << error;
    EXPECT_EQ(o.language, "ja");
    EXPECT_EQ(o.widthPx, 640);
    EXPECT_EQ(o.heightPx, 960);
    EXPECT_EQ(o.storePath, "/tmp/s.db");
    EXPECT_EQ(o.assetDir, "/tmp/a");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.frames, 180);
    EXPECT_EQ(o.shotPath, "/tmp/x.png");
    EXPECT_EQ(o.walkthroughUrl, "https://example.org/hints");
    EXPECT_EQ(o.moreGamesUrl, "file:///srv/games.html");
    EXPECT_EQ(o.stage, 48);
}

TEST(DesktopOptions, DefaultsAreTheTallScreenAndNoFrameLimit) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_EQ(o.widthPx, 640);
    EXPECT_EQ(o.heightPx, 1136);
    // A negative count stands for no limit. It cannot be typed: "--frames -1" is refused below.
    EXPECT_LT(o.frames, 0);
    EXPECT_TRUE(o.language.empty()) << "left to the locale";
}

TEST(DesktopOptions, RejectsWhatItCannotUse) {
    const std::vector<std::vector<const char*>> bad = {
        {"--screen", "640"},       {"--screen", "0x960"},  {"--screen", "640x-1"}, {"--screen", "640x960x2"},
        {"--screen", "99999x10"},  {"--screen", "x"},      {"--lang", "fr"},       {"--lang"},
        {"--frames", "-1"},        {"--frames", "ten"},    {"--store", ""},        {"--bogus"},
        {"--walkthrough", ""},     {"--walkthrough", "javascript:x"}, {"--walkthrough", "hints.html"},
        {"--more-games"},          {"--more-games", ""},   {"--more-games", "ftp://example.org/"},
        {"--more-games", "games.html"},
        {"--stage", "0"},          {"--stage", "51"},      {"--stage", "x"},       {"--stage"},
    };
    for (const auto& args : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

// A refused value is quoted back as the replay tool quotes a script: a
// terminal gets no control byte from it.
TEST(DesktopOptions, ARefusedValueIsEchoedWithoutItsControlBytes) {
    // Some literals are split in two because a hex escape takes in every hex digit after it:
    // "\x07960" would be read as one number, not as the byte 7 and then "960". The bytes c2 9b are
    // the UTF-8 form of a control character, so they are refused even in an otherwise good https
    // address.
    const std::vector<std::vector<const char*>> bad = {
        {"--lang", "\x1b[2Jen"}, {"--screen", "640x\x07" "960"}, {"--frames", "1\r\n"},
        {"--walkthrough", "\x1b]0;x\x07"}, {"--bogus\x1b[31m"}, {"--more-games", "ftp://\xc2\x9b"},
        {"--stage", "\x1b[2J7"}, {"--more-games", "https://example.org/\xc2\x9b" "2J"},
    };
    for (const auto& args : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error));
        for (unsigned char c : error) EXPECT_FALSE(c < 0x20 || c == 0x7f || c >= 0x80) << error;
        // The bytes must be shown in escaped form, not just dropped: "1\r\n" has to come back with
        // a visible \x0d.
        EXPECT_TRUE(error.find("\\x1b") != std::string::npos || error.find("\\x07") != std::string::npos ||
                    error.find("\\x0d") != std::string::npos || error.find("\\xc2") != std::string::npos)
            << error;
    }
}

// The first variable that is set and not empty decides alone. LC_ALL=C gives English even with a
// Japanese LANG, since the later ones are no longer asked.
TEST(DesktopOptions, LanguageFollowsThePosixLocaleOrder) {
    struct Case {
        const char *all, *messages, *lang, *want, *why;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "ja", "LANG alone"},
        {nullptr, nullptr, "en_US.UTF-8", "en", "English"},
        {nullptr, nullptr, nullptr, "en", "nothing set"},
        {"", "", "ja_JP", "ja", "empty values count as unset"},
        {"C", nullptr, "ja_JP.UTF-8", "en", "LC_ALL wins over LANG"},
        {nullptr, "ja_JP.eucJP", "en_GB", "ja", "LC_MESSAGES wins over LANG"},
        {"ja", "en_US", "en_US", "ja", "LC_ALL wins over everything"},
        {nullptr, nullptr, "jv_ID", "en", "Javanese is not Japanese"},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop::languageFromLocale(c.all, c.messages, c.lang), c.want) << c.why;
}

TEST(DesktopOptions, StoreLivesInTheUsersDataFolder) {
    EXPECT_EQ(desktop::defaultStorePath("/data", "/home/p"), "/data/velmora/save.db");
    EXPECT_EQ(desktop::defaultStorePath(nullptr, "/home/p"), "/home/p/.local/share/velmora/save.db");
    EXPECT_EQ(desktop::defaultStorePath("relative/dir", "/home/p"), "/home/p/.local/share/velmora/save.db")
        << "XDG says a relative XDG_DATA_HOME is ignored";
    // With neither variable there is no folder to build on, so the save is a plain file name in
    // the working directory.
    EXPECT_EQ(desktop::defaultStorePath(nullptr, nullptr), "save.db");
}

TEST(DesktopOptions, AssetsComeFromBesideTheProgramBeforeTheBuild) {
    const fs::path root = fs::temp_directory_path() / "velmora_options_test";
    struct Case {
        std::vector<std::string> folders;  // made under root
        // The program file itself is never created, so the answer has to come from its path and
        // the folders around it. From prefix/bin/velmora that is ../share/velmora, from
        // tree/build/velmora it is ../assets.
        std::string builtIn, exe, want;    // relative to root ("" for want: builtIn)
        const char* why;
    } cases[] = {
        {{"prefix/bin", "prefix/share/velmora", "built"}, "built", "prefix/bin/velmora", "prefix/share/velmora",
         "an installed game uses its own assets even while the build folder is still there"},
        {{"tree/build", "tree/assets", "built"}, "built", "tree/build/velmora", "tree/assets",
         "a build inside the source tree"},
        {{"copy/bin", "copy/assets"}, "gone", "copy/bin/velmora", "copy/assets",
         "a copied build whose build folder is gone"},
        {{"built"}, "built", "elsewhere/bin/velmora", "built", "nothing beside the program: the built-in folder"},
        {{}, "gone", "elsewhere/bin/velmora", "gone", "nothing anywhere: the built-in name all the same"},
    };
    for (const Case& c : cases) {
        // Starts each case from nothing; an assets folder left by the case before could otherwise
        // be found and win.
        fs::remove_all(root);
        for (const std::string& f : c.folders) fs::create_directories(root / f);
        EXPECT_EQ(desktop::defaultAssetDir((root / c.builtIn).string(), (root / c.exe).string()),
                  (root / c.want).string())
            << c.why;
    }
    fs::remove_all(root);
}

TEST(DesktopOptions, MoreGamesPageIsAFileAddressInTheAssets) {
    EXPECT_EQ(desktop::moreGamesPage("/opt/game/share/velmora"), "file:///opt/game/share/velmora/moregames/index.html");
    // Left as it is, the '#' would start a fragment and the browser would look for a file called
    // "/a b".
    EXPECT_EQ(desktop::moreGamesPage("/a b#c"), "file:///a%20b%23c/moregames/index.html") << "escaped like the walkthrough";
    const std::string relative = desktop::moreGamesPage("assets");
    // The third slash begins an absolute path, so a relative asset folder must have been made
    // absolute first. rfind from position 0 tests only the start of the string.
    EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
}

}  // namespace
