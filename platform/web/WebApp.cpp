#include "WebApp.h"

namespace web {

double secondsNow() { return emscripten_get_now() / 1000.0; }

std::optional<int> stageSetting(const std::string& text) {
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
    const int n = std::stoi(text);
    if (n < 1 || n > velmora::GameDataManager::getMaxStageNow()) return std::nullopt;
    return n;
}

std::string taken(char* p) {
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

std::string setting(const char* name) { return taken(js_setting(name)); }

std::string languageCode(std::string tag) {
    tag = tag.substr(0, tag.find_first_of("-_"));
    for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tag.empty() ? "en" : tag;
}

std::string pageLanguage(const std::string& chosen) {
    const std::string lang = setting("lang");
    return languageCode(!lang.empty() ? lang : !chosen.empty() ? chosen : setting("browserLanguage"));
}

WebApp::WebApp()
    : m_store(kStorePath, [] { js_sync_store(); }),
      m_host(*this, false, std::cerr),
      m_director(kAssets),
      m_overlay(m_director, frontend::FrontendTexts::of(pageLanguage())),
      m_hintFolder(m_director.textures(), std::cerr),
      m_hintFiles(m_hintFolder, [this](const std::string& name) { fetchHintFile(name); }, secondsNow, std::cerr),
      m_hints(m_overlay, m_hintFiles, *this, std::cerr),
      m_log(m_director),
      m_loggedHost(m_host, m_log) {
    // This build has no threads: pictures are decoded when first asked for.
    m_director.setPreloadWorkers(0);
    m_director.setStore(&m_store);
    m_director.setHost(&m_loggedHost);
    m_director.setEventSink(&m_log);
    m_settings = frontend::PlayerSettings::load(m_store);
    m_overlay.setPlayerSettings(&m_settings);
    m_overlay.setTexts(frontend::FrontendTexts::of(pageLanguage(m_settings.language)));
    m_director.setLanguage(pageLanguage(m_settings.language));
    m_host.setTexts(m_overlay.texts());  // its notices in the game's language too
    m_store.setWriteFailureHook([this](const std::string& why) { showNotice(m_overlay.texts().cannotSave(why)); });
    m_store.setMergeRule(velmora::GameDataManager::mergeSaved);
    m_overlay.hints().setTouchLayout(setting("touchScreen") == "1");
    // The page found IndexedDB refusing writes before the game started.
    if (const std::string why = setting("storeProblem"); !why.empty()) m_store.durableResult(false, why, false);
    m_invertedMotion = setting("motion") == "inverted";
    velmora::setLaunchSettings({.walkthroughUrl = setting("walkthrough")});
    EM_ASM({ FS.mkdirTree(UTF8ToString($0)); }, (std::string(kAssets) + "/" + frontend::HintBook::kPictures).c_str());
    m_hints.loadBook();  // asks for the steps file
    // The page shipped beside the game, as the desktop opens its own copy.
    m_host.setMoreGamesUrl(setting("moreGames"));
}

WebApp::~WebApp() {
    m_store.setWriteFailureHook({});
    m_director.setHost(nullptr);
    m_director.setEventSink(nullptr);
}

bool WebApp::attachCanvas() {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.alpha = EM_FALSE;
    a.depth = EM_FALSE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.premultipliedAlpha = EM_FALSE;
    a.majorVersion = 1;
    // The renderer is plain WebGL 1: turning on every extension the browser
    // has, one call to its GPU process each, would only delay the first frame.
    a.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(kCanvas, &a);
    if (gl <= 0 || emscripten_webgl_make_context_current(gl) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "velmora: this browser gives no WebGL\n");
        return false;
    }
    std::string error;
    if (!m_renderer.init(error)) {
        std::fprintf(stderr, "velmora: cannot draw: %s\n", error.c_str());
        return false;
    }
    // So that the pictures of a stage left behind leave the GL too.
    m_renderer.setTextureCache(&m_director.textures());
    // The canvas' context is the renderer's alone (the veil's black frames tell it).
    m_renderer.setSoleUser(true);
    listen();
    js_watch_canvas_size();
    return true;
}

void WebApp::start() {
    if (m_started) return;
    m_started = true;
    startAudio();
    resizeCanvas();
    // The page refuses any other ?stage before the veil and starts at the title.
    const std::optional<int> stage = stageSetting(setting("stage"));
    if (stage) velmora::rendererInitIntoStage(m_director, m_canvasW, m_canvasH, *stage);
    else velmora::rendererInit(m_director, m_canvasW, m_canvasH);
    if (setting("touchScreen") != "1") m_overlay.showNotice(m_overlay.texts().helpHint, secondsNow());
    m_stepper.reset();
}

void WebApp::frame() {
    if (std::exchange(m_sizeMayChange, false)) resizeCanvas();
    if (m_started && !m_background && m_director.isAnimating()) {
        queueFingers();
        m_director.runSteps(m_stepper, secondsNow(), [this] { updateTilt(); });
        m_hints.followStage();
        // The start's notice is gone by the time the title shows: once more there.
        if (!m_titleNoticeShown && velmora::showingTitle(m_director)) {
            m_titleNoticeShown = true;
            if (setting("touchScreen") != "1") m_overlay.showNotice(m_overlay.texts().helpHint, secondsNow());
        }
    }
    pace(draw());
}

void WebApp::pace(bool drew) {
    if (drew) {
        wake();
        return;
    }
    if (m_slow || ++m_stillFrames < kStillFramesBeforeSlow) return;
    m_slow = true;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kSlowFrameMs);
}

void WebApp::wake() {
    m_stillFrames = 0;
    if (!m_slow) return;
    m_slow = false;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void WebApp::setVisible(bool visible) {
    m_hidden = !visible;
    // Away while hidden or paused by the player: the stage clock stops either way.
    visible = !m_hidden && !m_pausedByPlayer;
    if (visible == !m_background) return;
    m_background = !visible;
    m_log.event(m_background ? "background" : "foreground");
    velmora::AppDelegate* app = velmora::applicationDelegate();
    if (m_background) {
        m_fingers.cancelHeld();
        queueFingers();
        if (app) app->applicationDidEnterBackground();
        m_store.flush();
    } else {
        m_stepper.reset();
        if (app) app->applicationWillEnterForeground();
    }
}

void WebApp::back() {
    if (m_started && !m_background) m_director.queueBackKey();
}

void WebApp::notice(const std::string& text) {
    wake();
    showNotice(text);
}

void WebApp::shared(int outcome) {
    // The system's sheet was all the word needed, or the player closed it.
    if (outcome == kSharedBySystem || outcome == kShareCancelled) return;
    if (outcome == kCopied) showNotice(m_overlay.texts().copied);
    else if (outcome == kNotCopied) showNotice(m_overlay.texts().copyFailed);  // the page logged why
}

bool WebApp::openUrl(const std::string& url, std::string& error) {
    if (js_open_url(url.c_str())) return true;
    error = "the browser kept the page from opening (a pop-up blocker?)";
    return false;
}

void WebApp::showDialog(const std::string& title, const std::string& message) {
    js_show_dialog(title.c_str(), message.c_str());
}

void WebApp::showNotice(const std::string& text) {
    m_log.event("notice " + text);
    m_overlay.showNotice(text, secondsNow());
}

void WebApp::startAudio() {
    m_audio = web::WebAudio::open(kAssets, [this](const std::string& file) {
        m_log.event("sound " + file + (js_audio_running() ? " heard" : " silent"));
    });
    if (!m_audio) std::fprintf(stderr, "velmora: no audio in this browser; running silent\n");
    else m_audio->setLevel(m_settings.level(100) / 100.0f);
    m_director.setAudio(m_audio.get());  // none: the game plays silent
    js_resume_audio();
}

void WebApp::resizeCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    m_cssW = std::max(1.0, cssW), m_cssH = std::max(1.0, cssH);
    if (w == m_canvasW && h == m_canvasH) return;
    m_canvasW = w, m_canvasH = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
}

platform::ViewFit WebApp::pageFit() const {
    platform::ViewFit f = platform::showAll(m_director.designSize(), m_canvasW, m_canvasH);
    f.designSize = m_director.designSize();
    return f;
}

engine::Vec2 WebApp::toFrame(double cssX, double cssY) const {
    const platform::ViewFit f = pageFit();
    const double k = canvasPerCss();
    const double px = cssX * k, pyUp = m_canvasH - cssY * m_canvasH / m_cssH;
    const engine::Vec2 design{static_cast<float>((px - f.offsetPx.x) / f.scale),
                              static_cast<float>((pyUp - f.offsetPx.y) / f.scale)};
    return m_director.designToScreen(design);
}

float WebApp::framePerCss() const {
    return static_cast<float>(canvasPerCss() * m_director.fitScale() / pageFit().scale);
}

bool WebApp::draw() {
    if (!m_started) {
        if (!m_redraw.needsDraw(m_overlayList, m_overlayList, m_canvasW, m_canvasH)) return false;
        glViewport(0, 0, m_canvasW, m_canvasH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_renderer.forgetState();
        m_redraw.drawn(m_overlayList, m_overlayList, m_canvasW, m_canvasH);
        return true;
    }
    const engine::Acceleration g = m_tilt.gravity();
    m_overlay.build(m_overlayList, m_fingers.pinned(), m_tilt.isFlat() || m_motion ? nullptr : &g, secondsNow());
    if (unchanged()) return false;
    const platform::ViewFit vf = pageFit();
    m_renderer.drawFrame(m_director.drawList(), vf, m_canvasW, m_canvasH);
    followStatusBar(vf);
    m_renderer.drawOver(m_overlayList, vf, m_canvasW, m_canvasH);
    m_redraw.drawn(m_director.drawList(), m_overlayList, m_canvasW, m_canvasH);
    m_renderer.warmUpNext();  // what the first frame did without, a piece a frame; nothing once done
    return true;
}

// An installed app's status bar sits over the top bar, which carries the
// room's top edge: it takes that colour. One pixel is read in each of the
// first frames drawn once a scene has settled (a stage shows its room only
// after the fade), never in a still or running scene's other frames.
void WebApp::followStatusBar(const platform::ViewFit& vf) {
    const engine::Scene* scene = m_director.isInTransition() ? nullptr : m_director.runningScene();
    if (scene != m_barScene) {
        m_barScene = scene;
        m_barReads = scene ? kStatusBarReads : 0;
    }
    if (m_barReads == 0) return;
    --m_barReads;
    const float roomTop = vf.offsetPx.y + vf.designSize.height * vf.scale;
    if (roomTop >= static_cast<float>(m_canvasH) - 1) return;  // no bar above the room
    unsigned char px[4] = {};
    glReadPixels(m_canvasW / 2, m_canvasH - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    if (px[0] == m_barColour[0] && px[1] == m_barColour[1] && px[2] == m_barColour[2]) return;
    std::copy(px, px + 3, m_barColour);
    js_theme_color(px[0], px[1], px[2]);
}

void WebApp::queueFingers() {
    if (!m_started) {
        m_fingers.takeEvents();
        return;
    }
    const std::vector<frontend::FingerEvent> events = m_fingers.takeEvents();
    for (const frontend::FingerEvent& e : events) m_touchesSent += static_cast<double>(e.touches.size());
    frontend::queueFingerEvents(m_director, events);
}

void WebApp::updateTilt() {
    if (m_motion) {
        m_director.setAcceleration(*m_motion);
        return;
    }
    if (!m_overlay.isHelpVisible()) m_tilt.turnByKeys(m_keys.right - m_keys.left, m_keys.up - m_keys.down);
    m_director.setAcceleration(m_tilt.gravity());
}

EM_BOOL WebApp::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    static_cast<WebApp*>(self)->wake();
    return static_cast<WebApp*>(self)->touch(type, *e);
}

EM_BOOL WebApp::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    static_cast<WebApp*>(self)->wake();
    return static_cast<WebApp*>(self)->mouse(type, *e);
}

EM_BOOL WebApp::onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    static_cast<WebApp*>(self)->wake();
    return static_cast<WebApp*>(self)->key(type, *e);
}

EM_BOOL WebApp::onMotion(int, const EmscriptenDeviceMotionEvent* e, void* self) {
    static_cast<WebApp*>(self)->motion(*e);
    return EM_FALSE;
}

EM_BOOL WebApp::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebApp*>(self)->wake();
    static_cast<WebApp*>(self)->setVisible(!e->hidden);
    return EM_FALSE;
}

EM_BOOL WebApp::touch(int type, const EmscriptenTouchEvent& e) {
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        const engine::Vec2 p = toFrame(t.targetX, t.targetY);
        if (t.isChanged && fingerForHint(type, t.identifier, p)) continue;
        if (m_claims.holds(frontend::ClaimedPresses::Kind::Finger, t.identifier)) continue;
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            if (t.isChanged) m_fingers.fingerDown(t.identifier, p);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            m_fingers.fingerMoved(t.identifier, p);
            break;
        default:  // end and cancel: the page has no way to tell a cancelled finger's spot from an ended one
            if (t.isChanged) m_fingers.fingerUp(t.identifier, p);
            break;
        }
    }
    queueFingers();
    // The page cancels what may be cancelled (no scrolling, no mouse
    // events made up from the touch): a touch that arrives while the
    // browser cannot cancel it (entering full screen) must not be refused.
    return EM_FALSE;
}

EM_BOOL WebApp::mouse(int type, const EmscriptenMouseEvent& e) {
    m_fingers.setDistances(frontend::Overlay::kMarkerRadius * m_director.fitScale(),
                           kDragThresholdCss * framePerCss());
    const engine::Vec2 p = toFrame(e.targetX, e.targetY);
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (mouseForHintOrTilt(type, e, p)) return EM_TRUE;
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e.button == 0) down ? m_fingers.leftDown(p) : m_fingers.leftUp(p);
        if (e.button == 2) down ? m_fingers.rightDown(p) : m_fingers.rightUp(p);
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        m_fingers.mouseMoved(p);
        break;
    default:
        return EM_FALSE;
    }
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE) queueFingers();
    return EM_TRUE;
}

EM_BOOL WebApp::key(int type, const EmscriptenKeyboardEvent& e) {
    const std::string code = e.code;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    bool* held = code == "ArrowLeft" ? &m_keys.left : code == "ArrowRight" ? &m_keys.right
               : code == "ArrowUp"   ? &m_keys.up   : code == "ArrowDown"  ? &m_keys.down : nullptr;
    if (held) {
        *held = down;
        return EM_TRUE;
    }
    if (!down) return EM_FALSE;
    if (m_overlay.isHelpVisible() && code != "F11") {
        // The controls sheet takes the keys; F1 or Escape close it.
        if (!e.repeat && (code == "F1" || code == "Escape" || code == "Backspace")) m_overlay.toggleHelp();
        return EM_TRUE;
    }
    if (settingsKey(code, e.repeat)) return EM_TRUE;
    if (keyForHintOrTilt(code, e.repeat)) return EM_TRUE;
    if (code == "Escape" || code == "Backspace") {
        if (!e.repeat) back();
    } else if (code == "F1") {
        if (!e.repeat) m_overlay.toggleHelp();
    } else if (code == "Digit0" || code == "Numpad0" || code == "Home") {
        m_tilt.layFlat();
    } else if (code == "KeyF") {
        if (!e.repeat) m_tilt.toggleFaceDown();
    } else {
        return EM_FALSE;
    }
    return EM_TRUE;
}

void WebApp::motion(const EmscriptenDeviceMotionEvent& e) {
    // Emscripten's html5 library never fills supportedFields; a missing
    // reading arrives as zeros, which accelerationFromMotion refuses.
    if (auto a = web::accelerationFromMotion(e.accelerationIncludingGravityX, e.accelerationIncludingGravityY,
                                             e.accelerationIncludingGravityZ, m_invertedMotion))
        m_motion = a;
}

}  // namespace web
