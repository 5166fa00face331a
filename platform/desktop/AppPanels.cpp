/*
 * Carries out what the player asks of the panels over the stage and reports it on stderr.
 * overlayClaims decides whether a press belongs to the overlay and acts on it at once, passing the
 * settings panel's answer to settingsAction. From there a language change or a progress reset ends
 * held touches and restarts at the title, and a pause goes through updateBackground.
 * m_titleNoticeShown ties the restarts to the notice shown on the title.
 */
#include "App.h"

#include <cstdio>

#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "data/GameDataManager.h"

namespace desktop {

int App::playingStage(const void*& scene) { return velmora::playingStage(m_director, scene); }

void App::hintChanged(const frontend::Hints& h, frontend::HintChange change) {
    if (!m_opt.verbose) return;
    if (change != frontend::HintChange::Shown) {
        std::fprintf(stderr, "velmora: hint closed\n");
        return;
    }
    const frontend::HintStep* step = h.current();
    // The index counts from 0, so the first of 3 steps reads "step 1 of 3". A null step prints
    // "(none)".
    std::fprintf(stderr, "velmora: hint stage %d step %d of %d: %s\n", h.stage(), h.stepIndex() + 1,
                 h.stepCount(), step ? (m_texts->isJapanese() ? step->ja : step->en).c_str() : "(none)");
}

void App::showControlsNoticeOnTitle() {
    // Runs once per title visit that wants it: switchLanguage clears the flag so the notice
    // returns in the new language.
    if (m_titleNoticeShown || !velmora::showingTitle(m_director)) return;
    m_titleNoticeShown = true;
    m_overlay.showNotice(m_texts->helpHint, secondsNow());
    if (m_opt.verbose) std::fprintf(stderr, "velmora: notice on the title: %s\n", m_texts->helpHint);
}

// Call it once per press, because asking also acts: it may end the pause, work the panel or open
// it. The order matters, as the help sheet claims a press before it could end a pause.
bool App::overlayClaims(const engine::Vec2& framePx) {
    if (m_overlay.isHelpVisible()) return true;
    if (m_pausedByPlayer) {
        setPausedByPlayer(false);
        // The press that resumes is used up, so it does not also touch the stage.
        return true;
    }
    if (m_background) return false;
    const engine::Vec2 d = m_director.screenToDesign(framePx.x, framePx.y);
    frontend::SettingsPanel& panel = m_overlay.settings();
    if (panel.isOpen()) {
        settingsAction(panel.press(panel.hit(d), m_settings));
        tellSettings();
        // Claimed wherever it landed, so a press beside the open panel does not fall through to
        // the stage.
        return true;
    }
    m_hints.followStage();
    if (m_overlay.showsGear() && frontend::SettingsPanel::gearRect().contains(d)) {
        panel.open();
        tellSettings();
        return true;
    }
    return m_hints.claim(d);
}

void App::tellSettings() {
    if (m_opt.verbose)
        std::fprintf(stderr, "velmora: settings %s\n",
                     !m_overlay.settings().isOpen()        ? "closed"
                     : m_overlay.settings().isConfirming() ? "asking before the progress is reset"
                                                           : "open");
}

void App::tellSound() {
    if (m_opt.verbose)
        std::fprintf(stderr, "velmora: sound %s, volume %d of %d\n", m_settings.soundOn ? "on" : "off",
                     m_settings.volume, frontend::PlayerSettings::kVolumeSteps);
}

void App::settingsAction(frontend::SettingsPanel::Action a) {
    switch (a) {
    case frontend::SettingsPanel::Action::None: break;
    case frontend::SettingsPanel::Action::Sound:
        m_audio.setLevel(m_settings.level(SdlAudio::kFullLevel));
        m_settings.saveSound(m_store);
        tellSound();
        break;
    case frontend::SettingsPanel::Action::Language:
        m_settings.saveLanguage(m_store);
        switchLanguage(m_settings.language);
        break;
    case frontend::SettingsPanel::Action::Pause: setPausedByPlayer(true); break;
    case frontend::SettingsPanel::Action::ResetProgress: resetProgress(); break;
    }
}

void App::switchLanguage(const std::string& language) {
    // Language and texts are replaced before the restart, because the title's screens are made
    // anew from them.
    m_language = language;
    m_texts = &frontend::FrontendTexts::of(language);
    m_overlay.setTexts(*m_texts);
    m_host.setTexts(*m_texts);
    m_director.setLanguage(language);
    m_fingers.cancelHeld();
    // Ends held touches while the old screens still exist, so none carries over into the new
    // title.
    queueFingers(m_fingers.takeEvents());
    velmora::restartAtTitle(m_director);
    m_titleNoticeShown = false;
    std::fprintf(stderr, "velmora: language %s; the game starts again at the title\n", language.c_str());
}

void App::resetProgress() {
    m_fingers.cancelHeld();
    queueFingers(m_fingers.takeEvents());
    // Emptied before the restart, so that the new title starts from the cleared progress.
    velmora::Scores(velmora::gameServices(m_director)).resetProgress();
    std::fprintf(stderr, "velmora: progress reset: every best score, star and open stage emptied\n");
    velmora::restartAtTitle(m_director);
    m_titleNoticeShown = true;  // the notice says what was done instead
    m_overlay.showNotice(m_texts->progressReset, secondsNow());
}

void App::setPausedByPlayer(bool paused) {
    if (paused == m_pausedByPlayer) return;
    m_pausedByPlayer = paused;
    m_overlay.setPausedByPlayer(paused);
    // Leaves the decision to updateBackground: ending the pause in an unfocused window does not
    // resume the game.
    updateBackground();
}

}  // namespace desktop
