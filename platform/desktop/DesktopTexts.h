// What the desktop program itself says (the overlay, notices), in the game's
// two languages. The overlay font carries exactly the characters used here:
// tools/gen_overlay_font.py reads this folder's DesktopTexts.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct HelpRow {
    const char* keys;
    const char* what;
};

struct DesktopTexts {
    const char* controls;       // heading of the F1 help
    const char* helpHint;       // the notice at start-up
    const char* tilt;           // before the accelerometer reading
    const char* paused;         // the veil while the window is in the background
    const char* copied;
    const char* copyFailed;
    const char* pressBackAgain;
    const char* browserFailed;  // followed by the address
    std::vector<HelpRow> help;

    // "ja" gives the Japanese texts; anything else the English ones.
    static const DesktopTexts& of(std::string_view language);

    std::string cannotOpen(const std::string& url) const { return browserFailed + url; }
    // Every text, for checking that the font has their characters.
    std::vector<std::string> all() const;
};

// The code points of a UTF-8 text; a broken sequence yields U+FFFD for each
// byte it spoils, so it never reads past the end.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace desktop
