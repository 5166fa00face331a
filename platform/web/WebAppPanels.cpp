#include "WebApp.h"

namespace web {

// The steps file and the pictures are not in the game's data (the walkthrough
// is served beside the page): the steps are fetched at start, each picture
// the first time its step shows, into the asset folder the overlay reads.
void WebApp::startHints() {
    EM_ASM({ FS.mkdirTree(UTF8ToString($0)); }, (std::string(kAssets) + "/" + frontend::HintBook::kPictures).c_str());
    m_overlay.setPictureSource([this](const std::string& file) { return hintPicture(file); });
    m_hintAsked.insert(frontend::HintBook::kFile);
    fetchHintFile(frontend::HintBook::kFile);
}

void WebApp::fetchHintFile(const std::string& name) {
    const unsigned handle = static_cast<unsigned>(
        emscripten_async_wget2(taken(js_asset_url(name.c_str())).c_str(), (std::string(kAssets) + "/" + name).c_str(),
                               "GET", "", this, onHintFile, onHintFileFailed, nullptr));
    m_hintPending[handle] = name;
}

void WebApp::onHintFile(unsigned handle, void* self, const char* file) {
    auto* app = static_cast<WebApp*>(self);
    app->m_hintPending.erase(handle);
    const std::string path = file ? file : "";
    const std::string prefix = std::string(kAssets) + "/";
    const std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
    app->m_hintFetched.insert(name);
    app->m_hintFailedAt.erase(name);
    if (name == frontend::HintBook::kFile && !app->m_overlay.loadHints())
        std::fprintf(stderr, "velmora: the hints' steps file holds no step\n");
}

// Offline with nothing kept, or a server gone: said once a file, and asked
// again when the step shows a few seconds later.
void WebApp::onHintFileFailed(unsigned handle, void* self, int status) {
    auto* app = static_cast<WebApp*>(self);
    const auto it = app->m_hintPending.find(handle);
    if (it == app->m_hintPending.end()) return;
    const std::string name = it->second;
    app->m_hintPending.erase(it);
    app->m_hintAsked.erase(name);
    app->m_hintFailedAt[name] = secondsNow();
    if (app->m_hintFailedOnce.insert(name).second)
        std::fprintf(stderr, "velmora: %s could not be fetched (HTTP %d); asked again later\n", name.c_str(), status);
}

const engine::Texture* WebApp::hintPicture(const std::string& file) {
    const std::string name = frontend::HintBook::kPictures + file;
    if (m_hintFetched.count(name)) {
        const engine::Texture* t = m_director.textures().get(name);
        return t && !t->isPlaceholder() ? t : nullptr;
    }
    askForHintFile(name);
    return nullptr;
}

void WebApp::askForHintFile(const std::string& name) {
    if (m_hintFetched.count(name)) return;
    if (const auto failed = m_hintFailedAt.find(name);
        failed != m_hintFailedAt.end() && secondsNow() - failed->second < kHintRetrySeconds)
        return;
    if (m_hintAsked.insert(name).second) fetchHintFile(name);
}

void WebApp::followStage() {
    askForHintFile(frontend::HintBook::kFile);  // a steps file that failed at start
    const void* scene = nullptr;
    const int stage = velmora::playingStage(m_director, scene);
    m_overlay.hints().setStage(stage, scene);
    // The page offers its tilt pad in the stages only.
    if (stage != m_pageStage) {
        m_pageStage = stage;
        EM_ASM({ if (Module.velmoraStage) Module.velmoraStage($0); }, stage);
    }
}

void WebApp::pressHint() {
    followStage();
    frontend::Hints& h = m_overlay.hints();
    if (!h.showsButton()) return;
    h.press();
    // For the page's tests: which step shows (the game's own events are untouched).
    if (h.isOpen()) m_log.event("hint stage=" + std::to_string(h.stage()) + " step=" + std::to_string(h.stepIndex() + 1) +
                                "/" + std::to_string(h.stepCount()));
    else m_log.event("hint closed");
}

bool WebApp::claimedByHint(engine::Vec2 framePx, bool panelLater) {
    if (m_started && m_pausedByPlayer) {  // a press on the paused veil goes on
        setPausedByPlayer(false);
        return true;
    }
    if (!m_started || m_background) return false;
    if (m_overlay.isHelpVisible()) return true;  // the controls sheet takes its presses
    if (settingsClaim(m_director.screenToDesign(framePx.x, framePx.y))) return true;
    followStage();
    frontend::Hints& h = m_overlay.hints();
    switch (h.hit(m_director.screenToDesign(framePx.x, framePx.y))) {
    case frontend::Hints::Hit::None: return false;
    case frontend::Hints::Hit::Close:
        h.close();
        m_log.event("hint closed");
        return true;
    case frontend::Hints::Hit::Panel:
        if (panelLater) return true;
        [[fallthrough]];
    default: pressHint(); return true;
    }
}

bool WebApp::mouseForHintOrTilt(int type, const EmscriptenMouseEvent& e, engine::Vec2 framePx) {
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN, up = type == EMSCRIPTEN_EVENT_MOUSEUP;
    if (e.button == 1 && (down || up)) {  // the middle button tilts while held
        m_tiltDrag = down;
        return true;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (m_tiltDrag || e.ctrlKey) && !m_motion && !m_overlay.isHelpVisible()) {
        const float k = framePerCss() / m_director.fitScale();
        m_tilt.tiltByDrag(e.movementX * k, -e.movementY * k);
        return true;
    }
    if (e.button > 2 || (!down && !up)) return false;
    if (down && claimedByHint(framePx)) return m_claimedMouse[e.button] = true;
    if (up && m_claimedMouse[e.button]) {
        m_claimedMouse[e.button] = false;
        return true;
    }
    return false;
}

// A finger on the hint panel drags it (off what the step asks to be
// touched) or, when it did not move, shows the next step as it lifts.
bool WebApp::fingerForHint(int type, long id, engine::Vec2 framePx) {
    const engine::Vec2 at = m_director.screenToDesign(framePx.x, framePx.y);
    frontend::Hints& h = m_overlay.hints();
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        const bool onPanel = !m_overlay.isHelpVisible() && h.hit(at) == frontend::Hints::Hit::Panel;
        if (!claimedByHint(framePx, true)) return false;
        m_claimedFingers.insert(id);
        if (onPanel) m_panelFinger = PanelFinger{id, at.y, false};
        return true;
    }
    const bool onPanel = m_panelFinger && m_panelFinger->id == id;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        if (!onPanel) return false;
        const float dy = at.y - m_panelFinger->y;
        if (!m_panelFinger->dragged && std::fabs(dy) < kPanelDragPoints) return true;
        m_panelFinger->dragged = true;
        m_panelFinger->y = at.y;
        h.dragPanel(dy, m_director.designSize().height);
        wake();
        return true;
    }
    if (!m_claimedFingers.erase(id)) return false;
    if (onPanel) {
        const bool tapped = !m_panelFinger->dragged && type == EMSCRIPTEN_EVENT_TOUCHEND && h.isOpen();
        m_panelFinger.reset();
        if (tapped) pressHint();
        else m_log.event("hint moved");
    }
    return true;
}

// The page's tilt pad, for a phone whose motion sensor is refused or absent:
// the number keys' tilts (1 to 9 as on a keypad, 5 flat), 0 face down and back.
void WebApp::tiltPad(int key) {
    wake();
    if (key == 0) m_tilt.toggleFaceDown();
    else if (key >= 1 && key <= 9) m_tilt.tiltTowards((key - 1) % 3 - 1, (key - 1) / 3 - 1);
}

// H for the hints; the digits (top row and keypad) as a number pad of tilts.
bool WebApp::keyForHintOrTilt(const std::string& code, bool repeat) {
    if (code == "KeyH") {
        if (!repeat && m_started && !m_background && !m_overlay.isHelpVisible()) pressHint();
        return true;
    }
    for (const char* prefix : {"Digit", "Numpad"}) {
        const std::string p = prefix;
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
        settingsAction(panel.press(panel.hit(design), m_settings));
        return true;
    }
    followStage();
    if (!m_overlay.showsGear() || !frontend::SettingsPanel::gearRect().contains(design)) return false;
    panel.open();
    m_log.event("settings open");
    return true;
}

// S or F2 open the panel; while it shows they, Escape and Backspace close it
// and it takes the other keys. P pauses or goes on.
bool WebApp::settingsKey(const std::string& code, bool repeat) {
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
    return code != "F11";
}

void WebApp::settingsAction(frontend::SettingsPanel::Action a) {
    using Action = frontend::SettingsPanel::Action;
    switch (a) {
    case Action::None: break;
    case Action::Sound:
        if (m_audio) m_audio->setLevel(m_settings.level(100) / 100.0f);
        m_settings.saveSound(m_store);
        m_log.event(std::string("settings sound ") + (m_settings.soundOn ? "on" : "off") + " volume " +
                    std::to_string(m_settings.volume));
        break;
    case Action::Language: {
        m_settings.saveLanguage(m_store);
        const std::string lang = languageCode(m_settings.language);
        m_overlay.setTexts(frontend::FrontendTexts::of(lang));
        m_host.setTexts(m_overlay.texts());
        m_director.setLanguage(lang);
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
    setVisible(!m_hidden);
}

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
