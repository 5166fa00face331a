/*
 * Loads and saves the player's choices and turns presses on the settings panel into changes to
 * them. A point goes through hit(), which names the control, then press(), which changes the given
 * values and the panel's own state. The returned action tells the caller what is left to do:
 * press() has no store, so saving is a separate call.
 */
#include "Settings.h"

#include <algorithm>

namespace frontend {

PlayerSettings PlayerSettings::load(engine::SettingsStore& store) {
    PlayerSettings s;
    s.soundOn = store.getBool(kSoundKey, true);
    const int v = store.getInt(kVolumeKey, kVolumeSteps);
    // A stored value out of range gives full volume, not the nearest limit: -3 does not become
    // silence.
    s.volume = v >= 0 && v <= kVolumeSteps ? v : kVolumeSteps;
    const int l = store.getInt(kLanguageKey, 0);
    // These numbers must match saveLanguage(); any other stored number counts as no choice.
    s.language = l == 1 ? "en" : l == 2 ? "ja" : "";
    return s;
}

void PlayerSettings::saveSound(engine::SettingsStore& store) const {
    store.setBool(kSoundKey, soundOn);
    store.setInt(kVolumeKey, volume);
    store.flush();
}

void PlayerSettings::saveLanguage(engine::SettingsStore& store) const {
    store.setInt(kLanguageKey, language == "ja" ? 2 : language == "en" ? 1 : 0);
    store.flush();
}

SettingsPanel::Hit SettingsPanel::hit(engine::Vec2 p) const {
    if (!m_open) return Hit::None;
    // Tested before the split, so the panel can also be closed while it asks about the reset.
    if (closeRect().contains(p)) return Hit::Close;
    if (m_confirming) {
        if (resetYesRect().contains(p)) return Hit::ResetYes;
        if (resetNoRect().contains(p)) return Hit::ResetNo;
    } else {
        static constexpr struct {
            engine::Rect (*rect)();
            Hit hit;
        } kControls[] = {
            {[] { return rowRect(0); }, Hit::Sound}, {quieterRect, Hit::Quieter}, {louderRect, Hit::Louder},
            {englishRect, Hit::English},             {japaneseRect, Hit::Japanese},
            {[] { return rowRect(3); }, Hit::Pause}, {[] { return rowRect(4); }, Hit::Reset},
        };
        for (const auto& c : kControls)
            if (c.rect().contains(p)) return c.hit;
    }
    // Anywhere else on the screen is the panel's too: nothing under it answers.
    return Hit::Panel;
}

SettingsPanel::Action SettingsPanel::press(Hit hit, PlayerSettings& s) {
    switch (hit) {
    case Hit::None:
    case Hit::Panel: return Action::None;
    case Hit::Close: close(); return Action::None;
    case Hit::Sound: s.soundOn = !s.soundOn; return Action::Sound;
    case Hit::Quieter:
    case Hit::Louder: {
        const int v = std::clamp(s.volume + (hit == Hit::Louder ? 1 : -1), 0, PlayerSettings::kVolumeSteps);
        // At a limit with the sound on, nothing changes. With it off, pressing quieter at 0 keeps
        // 0 but turns the sound on and reports it.
        if (v == s.volume && s.soundOn) return Action::None;
        s.volume = v;
        s.soundOn = true;  // turning it up (or down) is asking to hear it
        return Action::Sound;
    }
    case Hit::English:
    case Hit::Japanese: {
        const std::string l = hit == Hit::Japanese ? "ja" : "en";
        // Closes before the comparison, so picking the language already set also shuts the panel.
        close();
        if (s.language == l) return Action::None;
        s.language = l;
        return Action::Language;
    }
    case Hit::Pause: close(); return Action::Pause;
    case Hit::Reset: m_confirming = true; return Action::None;
    case Hit::ResetNo: m_confirming = false; return Action::None;
    case Hit::ResetYes: close(); return Action::ResetProgress;
    }
    return Action::None;
}

}  // namespace frontend
