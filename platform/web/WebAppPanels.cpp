/*
 * Handles the parts of the page that sit over the game: hint downloads, hint and settings presses
 * and keys, simulated tilts, the player's pause and the browser's event listeners. The mouse,
 * finger and key handlers return true when they have used the event themselves. A press first goes
 * through overlayClaims, which offers it to the pause veil, the controls sheet, the settings and
 * then the hints; a claimed one is remembered in m_claims by its button or finger number until it
 * ends. Settings changes are saved to the store and pushed to the running services in
 * settingsAction.
 */
#include "WebApp.h"

namespace web {

// Starts a download and returns at once; the result comes later through onHintFile or
// onHintFileFailed. The handle is kept with the name because a failure reports only the handle.
void WebApp::fetchHintFile(const std::string& name) {
    const unsigned handle = static_cast<unsigned>(
        emscripten_async_wget2(taken(js_asset_url(name.c_str())).c_str(), (std::string(kAssets) + "/" + name).c_str(),
                               "GET", "", this, onHintFile, onHintFileFailed, nullptr));
    m_hintPending[handle] = name;
}

void WebApp::onHintFile(unsigned handle, void* self, const char* file) {
    auto* app = static_cast<WebApp*>(self);
    app->m_hintPending.erase(handle);
    // The download reports the full path it wrote, while m_hintFiles is told the name:
    // "/assets/a.png" becomes "a.png". A path without the prefix is passed on as it is.
    const std::string path = file ? file : "";
    const std::string prefix = std::string(kAssets) + "/";
    app->m_hintFiles.arrived(path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path);
}

void WebApp::onHintFileFailed(unsigned handle, void* self, int status) {
    auto* app = static_cast<WebApp*>(self);
    const auto it = app->m_hintPending.find(handle);
    if (it == app->m_hintPending.end()) return;
    // Copied, not referenced, because the erase on the next line destroys the map's string.
    const std::string name = it->second;
    app->m_hintPending.erase(it);
    app->m_hintFiles.failed(name, status);
}

int WebApp::playingStage(const void*& scene) {
    // The velmora:: qualifier matters: without it the method would call itself. The page's script
    // is told only when the number differs from the last one sent, so calling this often is cheap.
    const int stage = velmora::playingStage(m_director, scene);
    if (stage != m_pageStage) {
        m_pageStage = stage;
        EM_ASM({ if (Module.velmoraStage) Module.velmoraStage($0); }, stage);
    }
    return stage;
}

// For the page's tests: which step shows (the game's own events are untouched).
void WebApp::hintChanged(const frontend::Hints& h, frontend::HintChange change) {
    switch (change) {
    case frontend::HintChange::Shown:
        // stepIndex counts from 0 and the log from 1, so index 0 of 5 steps reads "step=1/5".
        m_log.event("hint stage=" + std::to_string(h.stage()) + " step=" + std::to_string(h.stepIndex() + 1) + "/" +
                    std::to_string(h.stepCount()));
        break;
    case frontend::HintChange::Closed: m_log.event("hint closed"); break;
    case frontend::HintChange::Moved: m_log.event("hint moved"); break;
    case frontend::HintChange::ClosedByStage: break;
    }
}

bool WebApp::overlayClaims(engine::Vec2 framePx, std::optional<int64_t> finger) {
    // Tested before m_background, so a press can end the pause even while the game is held in the
    // background. That press does nothing else.
    if (m_started && m_pausedByPlayer) {  // a press on the paused veil goes on
        setPausedByPlayer(false);
        return true;
    }
    if (!m_started || m_background) return false;
    if (m_overlay.isHelpVisible()) return true;  // the controls sheet takes its presses
    const engine::Vec2 design = m_director.screenToDesign(framePx.x, framePx.y);
    // The order decides who wins: the hints are not asked once the settings have taken the press.
    return settingsClaim(design) || m_hints.claim(design, finger);
}

bool WebApp::mouseForHintOrTilt(int type, const EmscriptenMouseEvent& e, engine::Vec2 framePx) {
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN, up = type == EMSCRIPTEN_EVENT_MOUSEUP;
    if (e.button == 1 && (down || up)) {  // the middle button tilts while held
        m_tiltDrag = down;
        return true;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (m_tiltDrag || e.ctrlKey) && !m_motion && !m_overlay.isHelpVisible()) {
        // Turns CSS pixels into design units by way of frame pixels. With 2 frame pixels per CSS
        // pixel and a fit scale of 4, k is 0.5 and a 10 pixel move counts as 5. The vertical
        // movement is negated because page y grows downwards.
        const float k = framePerCss() / m_director.fitScale();
        m_tilt.tiltByDrag(e.movementX * k, -e.movementY * k);
        return true;
    }
    if (e.button > 2 || (!down && !up)) return false;
    using Kind = frontend::ClaimedPresses::Kind;
    if (down && overlayClaims(framePx)) {
        m_claims.claim(Kind::Button, e.button);
        return true;
    }
    // A release is taken only if its press was claimed, so the game gets the release of every
    // press it was given, even if the overlay has changed in between.
    return up && m_claims.release(Kind::Button, e.button);
}

// A finger on the hint panel drags it (off what the step asks to be
// touched) or, when it did not move, shows the next step as it lifts.
bool WebApp::fingerForHint(int type, long id, engine::Vec2 framePx) {
    using Kind = frontend::ClaimedPresses::Kind;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (!overlayClaims(framePx, id)) return false;
        m_claims.claim(Kind::Finger, id);
        return true;
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        const float y = m_director.screenToDesign(framePx.x, framePx.y).y;
        const auto drag = m_hints.fingerMoved(id, y, m_director.designSize().height);
        if (drag == frontend::HintController::Drag::Dragged) wake();
        // False for a finger the hints do not hold, which leaves the move to the caller.
        return drag != frontend::HintController::Drag::NotHeld;
    }
    // Reached for a lift and for a cancelled touch alike. Both give up the claim, but fingerLifted
    // is told which it was.
    if (!m_claims.release(Kind::Finger, id)) return false;
    m_hints.fingerLifted(id, type == EMSCRIPTEN_EVENT_TOUCHEND);
    return true;
}

// The page's tilt pad, for a phone whose motion sensor is refused or absent:
// the number keys' tilts (1 to 9 as on a keypad, 5 flat), 0 face down and back.
void WebApp::tiltPad(int key) {
    wake();
    // Column and row each run from -1 to 1: key 1 gives (-1, -1), 5 gives (0, 0), 6 gives (1, 0)
    // and 9 gives (1, 1). Other numbers change no tilt.
    if (key == 0) m_tilt.toggleFaceDown();
    else if (key >= 1 && key <= 9) m_tilt.tiltTowards((key - 1) % 3 - 1, (key - 1) / 3 - 1);
}

// H for the hints; the digits (top row and keypad) as a number pad of tilts.
bool WebApp::keyForHintOrTilt(const std::string& code, bool repeat) {
    if (code == "KeyH") {
        if (!repeat && m_started && !m_background && !m_overlay.isHelpVisible()) m_hints.press();
        return true;
    }
    for (const char* prefix : {"Digit", "Numpad"}) {
        const std::string p = prefix;
        // Exactly one character may follow the prefix, so "Numpad7" passes and "NumpadEnter" does
        // not.
        if (code.size() != p.size() + 1 || code.rfind(p, 0) != 0) continue;
        const int n = code.back() - '0';
        if (n < 1 || n > 9) return false;
        m_tilt.tiltTowards((n - 1) % 3 - 1, (n - 1) / 3 - 1);
        return true;
    }
    return false;
}

// Before the hints: a press on the open panel is the panel's, one on the gear opens it.
bool WebApp::settingsClaim(engine::Vec2 design) {
    frontend::SettingsPanel& panel = m_overlay.settings();
    if (panel.isOpen()) {
        // Runs for a press anywhere while the panel is open, so none gets through to the hints or
        // the game.
        settingsAction(panel.press(panel.hit(design), m_settings));
        return true;
    }
    m_hints.followStage();
    if (!m_overlay.showsGear() || !frontend::SettingsPanel::gearRect().contains(design)) return false;
    panel.open();
    m_log.event("settings open");
    return true;
}

// S or F2 open the panel; while it shows they, Escape and Backspace close it
// and it takes the other keys. P pauses or goes on.
bool WebApp::settingsKey(const std::string& code, bool repeat) {
    // Repeats and keys before the start change nothing, but an open panel still swallows them.
    if (repeat || !m_started) return m_overlay.settings().isOpen();
    frontend::SettingsPanel& panel = m_overlay.settings();
    if (code == "KeyP") {
        panel.close();
        setPausedByPlayer(!m_pausedByPlayer);
        return true;
    }
    const bool toggles = code == "KeyS" || code == "F2";
    if (!panel.isOpen()) {
        if (!toggles || m_background) return false;
        panel.open();
        m_log.event("settings open");
        return true;
    }
    if (toggles || code == "Escape" || code == "Backspace") {
        panel.close();
        m_log.event("settings closed");
    }
    // F11 is let through even with the panel open, since browsers use it for full screen.
    return code != "F11";
}

void WebApp::settingsAction(frontend::SettingsPanel::Action a) {
    using Action = frontend::SettingsPanel::Action;
    switch (a) {
    case Action::None: break;
    case Action::Sound:
        // Without audio the level is not applied, yet the choice is still saved below.
        if (m_audio) m_audio->setLevel(m_settings.level(100) / 100.0f);
        m_settings.saveSound(m_store);
        m_log.event(std::string("settings sound ") + (m_settings.soundOn ? "on" : "off") + " volume " +
                    std::to_string(m_settings.volume));
        break;
    case Action::Language: {
        m_settings.saveLanguage(m_store);
        const std::string lang = languageCode(m_settings.language);
        m_overlay.setTexts(frontend::FrontendTexts::of(lang));
        // The host takes its texts from the overlay, so the overlay must be given the new language
        // first.
        m_host.setTexts(m_overlay.texts());
        m_director.setLanguage(lang);
        // Held fingers are cancelled before the restart, so no press from the old scene is carried
        // into the title.
        m_fingers.cancelHeld();
        queueFingers();
        velmora::restartAtTitle(m_director);
        m_log.event("settings language " + lang);
        break;
    }
    case Action::Pause: setPausedByPlayer(true); break;
    case Action::ResetProgress:
        m_fingers.cancelHeld();
        queueFingers();
        velmora::Scores(velmora::gameServices(m_director)).resetProgress();  // its event is in the page's log
        velmora::restartAtTitle(m_director);
        m_overlay.showNotice(m_overlay.texts().progressReset, secondsNow());
        break;
    }
}

void WebApp::setPausedByPlayer(bool paused) {
    if (paused == m_pausedByPlayer) return;
    m_pausedByPlayer = paused;
    m_overlay.setPaused(paused);
    m_overlay.setPausedByPlayer(paused);
    // Passes the page's own visibility, not the pause: ending a pause in a hidden tab still passes
    // false. It comes after the new pause state is stored.
    setVisible(!m_hidden);
}

// Touches and the mouse are heard on the canvas, keys on the window, so the canvas needs no focus.
// Each listener keeps this as its user data, so the app must live as long as they are registered.
void WebApp::listen() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_devicemotion_callback(this, EM_FALSE, onMotion);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
}

}  // namespace web
