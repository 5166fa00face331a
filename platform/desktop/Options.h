// The command line of the desktop program and the defaults it falls back on
// (language from the locale, store under XDG_DATA_HOME, assets beside the build).
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct Options {
    std::string language;       // "en" or "ja"; empty until parsed: the locale decides
    int widthPx = 640;          // surface size handed to the game (640 x 960: the short screen)
    int heightPx = 1136;
    std::string storePath;      // empty: defaultStorePath()
    std::string assetDir;       // empty: defaultAssetDir()
    bool fullscreen = false;
    bool verbose = false;       // host calls and command words on stderr
    bool help = false;
    bool version = false;       // print the version and quit
    long frames = -1;           // quit after this many frames; < 0: run until closed
    std::string shotPath;       // when quitting, the window's last picture goes here (PNG)
    std::string walkthroughUrl; // empty: the page that ships with the game
    std::string moreGamesUrl;   // empty: moreGamesPage() of the asset folder
    std::string recordPath;     // the session is written here as a replay script
    int stage = 0;              // > 0: start in that stage (1 to 50), as velmora-replay --stage does
};

// False with `error` set (the caller prints it with the usage). Unset fields
// keep their defaults; `language` stays empty unless --lang is given.
[[nodiscard]] bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
// One line of --help and one entry of the manual page: `name` as the manual
// heads it ("--screen WxH", "0, Home"), `what` the short text --help gives.
struct ManualRow {
    const char* name;
    const char* what;
};
const std::vector<ManualRow>& optionRows();
const std::vector<ManualRow>& keyRows();
// The options, then the keys, in one column.
std::string usageText();

// "ja" when the first set of LC_ALL, LC_MESSAGES, LANG (the POSIX order)
// starts with "ja", else "en". Null or empty values count as unset.
std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

// $XDG_DATA_HOME/velmora/save.db, else $HOME/.local/share/velmora/save.db,
// else save.db in the working folder.
std::string defaultStorePath(const char* xdgDataHome, const char* home);

// Where the program finds its assets, the first folder that exists of:
// share/velmora beside the executable's folder (an installed game: bin/velmora
// and share/velmora/), an "assets" folder there (a build inside the source
// tree), the built-in folder; else the built-in one all the same.
std::string defaultAssetDir(const std::string& builtIn, const std::string& executablePath);

// The other-games page that ships with the game, as a file address.
std::string moreGamesPage(const std::string& assetDir);

}  // namespace desktop
