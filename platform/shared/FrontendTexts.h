// What the desktop program and the page say themselves (the overlay,
// notices, the panels), in the game's two languages. The overlay font carries
// exactly the characters used here: tools/gen_overlay_font.py reads this
// folder's FrontendTexts.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Label.h"

namespace frontend {

struct HelpRow {
    const char* keys;
    const char* what;
};

struct FrontendTexts {
    const char* controls;       // heading of the F1 help
    const char* helpHint;       // the notice at start-up
    const char* tilt;           // before the accelerometer reading
    const char* paused;         // the veil while the window is in the background
    const char* copied;
    const char* copyFailed;
    const char* pressBackAgain;
    const char* browserFailed;  // followed by the address
    const char* hint;           // the hint button
    const char* hintStep;       // "%d" the step, "%d" the steps: the panel's heading
    const char* hintNext;       // at the foot of the panel, before the last step
    const char* hintLast;       // at the foot of the panel, on the last step
    const char* hintNextTouch;  // the same two on a touch screen
    const char* hintLastTouch;
    const char* hintNone;       // a stage the steps file has nothing for
    const char* hintUnread;     // no steps file at hand (missing, not fetched, empty)
    const char* close;          // the panel's close box
    const char* saveFailed;     // followed by the reason
    const char* gear;           // the settings button beside the hint button
    const char* settings;       // the settings panel's heading
    const char* sound;
    const char* soundOn;
    const char* soundOff;
    const char* volume;
    const char* language;
    const char* pause;
    const char* pauseButton;
    const char* reset;
    const char* resetButton;
    const char* resetAsk;       // the question before the progress is emptied
    const char* resetYes;
    const char* resetNo;
    const char* progressReset;  // the notice once it is
    const char* settingsFoot;   // how to close the panel
    const char* resume;         // under "Paused" when the player paused
    std::vector<HelpRow> help;

    // "ja" gives the Japanese texts; anything else the English ones.
    static const FrontendTexts& of(std::string_view language);
    bool isJapanese() const;

    std::string cannotOpen(const std::string& url) const { return browserFailed + url; }
    std::string cannotSave(const std::string& why) const { return saveFailed + why; }
    // Every text, for checking that the font has their characters.
    std::vector<std::string> all() const;
};

// "English" and "日本語": the settings' language buttons, in every language.
extern const char* const kLanguageNames[2];

// The engine's decoder, which the overlay shares with the game's labels.
using engine::decodeUtf8;

}  // namespace frontend
