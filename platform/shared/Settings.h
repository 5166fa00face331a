// The player's own settings (sound, volume, language) and the panel that
// changes them, shared by the desktop program and the page. They live in the
// game's store under keys of their own, beside the game's, which they never
// touch; the panel also pauses and empties the progress (behind a question).
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Services.h"

namespace frontend {

struct PlayerSettings {
    static constexpr const char* kSoundKey = "playerSound";
    static constexpr const char* kVolumeKey = "playerVolume";
    static constexpr const char* kLanguageKey = "playerLanguage";  // 0 none chosen, 1 English, 2 Japanese
    static constexpr int kVolumeSteps = 10;

    bool soundOn = true;
    int volume = kVolumeSteps;  // 0 to kVolumeSteps
    std::string language;       // "en", "ja", or empty: none chosen in the panel

    // Values out of range (an edited file) fall back to the defaults.
    static PlayerSettings load(engine::SettingsStore& store);
    void saveSound(engine::SettingsStore& store) const;
    void saveLanguage(engine::SettingsStore& store) const;
    // The level of every effect, 0 (silent) to `full`.
    int level(int full) const { return soundOn ? full * volume / kVolumeSteps : 0; }
};

class SettingsPanel {
public:
    enum class Hit { None, Panel, Close, Sound, Quieter, Louder, English, Japanese, Pause, Reset, ResetYes, ResetNo };
    // What a press asks the platform to do once the panel has changed the settings.
    enum class Action { None, Sound, Language, Pause, ResetProgress };

    // Design points, origin bottom-left. The gear sits beside the hint button.
    static engine::Rect gearRect() { return {{90, 6}, {28, 28}}; }
    static engine::Rect panelRect() { return {{14, 108}, {292, 300}}; }
    static engine::Rect closeRect() { return {{278, 380}, {24, 24}}; }
    // The n-th row's control (0: sound, 1: volume, 2: language, 3: pause, 4: reset).
    static engine::Rect rowRect(int n) { return {{150, 330 - 44.0f * static_cast<float>(n)}, {148, 30}}; }
    static engine::Rect quieterRect() { return {{150, 286}, {40, 30}}; }
    static engine::Rect louderRect() { return {{258, 286}, {40, 30}}; }
    static engine::Rect englishRect() { return {{150, 242}, {72, 30}}; }
    static engine::Rect japaneseRect() { return {{226, 242}, {72, 30}}; }
    static engine::Rect resetYesRect() { return {{34, 200}, {120, 34}}; }
    static engine::Rect resetNoRect() { return {{166, 200}, {120, 34}}; }

    bool isOpen() const { return m_open; }
    bool isConfirming() const { return m_open && m_confirming; }
    void open() { m_open = true, m_confirming = false; }
    void close() { m_open = false, m_confirming = false; }
    void toggle() { m_open ? close() : open(); }

    // What of the open panel is under `p` (None when closed or outside it).
    Hit hit(engine::Vec2 p) const;
    // Carries out a press on `hit`: the panel's own part (closing, asking)
    // here, the settings' values changed in `settings`; the rest is the
    // platform's, as told by the action.
    Action press(Hit hit, PlayerSettings& settings);

private:
    bool m_open = false;
    bool m_confirming = false;
};

}  // namespace frontend
