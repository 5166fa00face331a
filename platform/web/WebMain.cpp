// The game in a browser page: WebGL (the same GLES2 renderer), the page's
// touch, mouse, keyboard and device-motion events through emscripten's html5
// API, sound through OpenAL on Web Audio, and the store as a text file in
// IndexedDB. The page (shell.html) mounts the save folder and loads it before
// main() runs, shows the tap-to-start veil and calls velmora_start() after it.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/wget.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DesktopHost.h"
#include "DeviceMotion.h"
#include "DeviceTilt.h"
#include "FingerInput.h"
#include "Hints.h"
#include "Overlay.h"
#include "RedrawCheck.h"
#include "TextStore.h"
#include "WebAudio.h"
#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "data/GameDataManager.h"
#include "engine/Director.h"
#include "engine/FrameStepper.h"
#include "platform/common/GlesRenderer.h"

// --- the page's side ---------------------------------------------------------------

EM_JS(void, js_sync_store, (), { if (Module.velmoraSyncStore) Module.velmoraSyncStore(); });

// The system's share sheet where the browser has one, else the clipboard;
// the outcome comes back later through velmora_shared.
EM_JS(void, js_share, (const char* text), {
    if (Module.velmoraShare) Module.velmoraShare(UTF8ToString(text));
    else _velmora_shared(0);
});

// The game sounds from the veil's tap: the context is made (or resumed)
// inside that gesture, as every browser asks. The page's tests read its state.
EM_JS(void, js_resume_audio, (), {
    var ctx = (typeof AL !== "undefined" && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
    if (ctx && ctx.state !== "running") ctx.resume().catch(function () {});
    Module.velmoraAudio = function () {
        var c = (typeof AL !== "undefined" && AL.currentCtx) ? AL.currentCtx : null;
        if (!c) return { state: "none", time: 0, playing: 0 };
        var playing = 0;
        for (var id in c.sources) if (c.sources[id].state === 0x1012) playing++;  // AL_PLAYING
        return { state: c.audioCtx.state, time: c.audioCtx.currentTime, playing: playing };
    };
});

// The page's calls into the game that carry text.
EM_JS(void, js_install_page_calls, (), {
    function withText(text, call) {
        var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
        stringToUTF8(text, p, n);
        try { return call(p); } finally { _free(p); }
    }
    Module.velmoraStoreKept = function (ok, why) {
        withText(String(why), function (p) { _velmora_store_kept(ok ? 1 : 0, p); });
    };
    Module.velmoraMergeStore = function (text) {
        return withText(String(text), function (p) { return _velmora_merge_store(p); });
    };
    Module.velmoraNotice = function (text) {
        withText(String(text), function (p) { _velmora_notice(p); });
    };
});

EM_JS(int, js_audio_running, (), {
    return (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state === "running") ? 1 : 0;
});

EM_JS(void, js_quit_asked, (), { if (Module.velmoraQuitAsked) Module.velmoraQuitAsked(); });
EM_JS(int, js_can_leave, (), { return Module.velmoraCanLeave ? (Module.velmoraCanLeave() ? 1 : 0) : 1; });

// With "noopener" window.open always answers null, opened or not: the page
// opens plainly and is then cut loose from ours. Null is a real block.
EM_JS(int, js_open_url, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank");
    if (!opened) return 0;
    try { opened.opener = null; } catch (e) {}
    return 1;
});

EM_JS(void, js_show_dialog, (const char* title, const char* message), {
    if (Module.velmoraDialog) Module.velmoraDialog(UTF8ToString(title), UTF8ToString(message));
});

EM_JS(void, js_leave_page, (), { if (Module.velmoraLeave) Module.velmoraLeave(); });

// Where a file beside the game is fetched from: the page names each by its
// hash (NAME?v=HASH), which its service worker keeps for offline play. A
// fresh copy the caller frees.
EM_JS(char*, js_asset_url, (const char* name), {
    var v = UTF8ToString(name);
    if (Module.velmoraAssetUrl) v = Module.velmoraAssetUrl(v);
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

// Text settings from the page's address (?stage=6&lang=ja&motion=inverted); a
// fresh copy the caller frees.
EM_JS(char*, js_setting, (const char* name), {
    var v = (Module.velmoraSettings || {})[UTF8ToString(name)];
    if (v === undefined || v === null) v = "";
    v = String(v);
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssets = "/assets";
constexpr const char* kStorePath = "/save/velmora-store.txt";
constexpr float kDragThresholdCss = 4;  // CSS pixels before a right press on a pin is a drag
constexpr size_t kMaxLogBytes = 1 << 16;

double secondsNow() { return emscripten_get_now() / 1000.0; }

// ?stage=N: a stage from 1 to 50 in plain digits, else none.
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

// "ja", "ja-JP" all mean Japanese to the game, which compares the bare code.
std::string languageCode(std::string tag) {
    tag = tag.substr(0, tag.find_first_of("-_"));
    for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tag.empty() ? "en" : tag;
}

// The page's ?lang= when given, else the one chosen in the settings, else the browser's own.
std::string pageLanguage(const std::string& chosen = {}) {
    const std::string lang = setting("lang");
    return languageCode(!lang.empty() ? lang : !chosen.empty() ? chosen : setting("browserLanguage"));
}

// What the game did, one event a line with its frame, for the page's tests
// (velmora_take_events); kept short when nobody reads it.
class EventLog final : public engine::EventSink {
public:
    explicit EventLog(const engine::Director& director) : m_director(director) {}
    void event(const std::string& line) override {
        if (m_text.size() > kMaxLogBytes) m_text.erase(0, m_text.size() / 2);
        m_text += std::to_string(m_director.frameCount()) + " " + line + "\n";
    }
    std::string take() { return std::exchange(m_text, {}); }

private:
    const engine::Director& m_director;
    std::string m_text;
};

// The page's host: the desktop's rules for sharing, web pages and leaving,
// each call also put in the event log as the replay tool writes it.
class LoggedHost final : public engine::Host {
public:
    LoggedHost(engine::Host& host, engine::EventSink& log) : m_host(host), m_log(log) {}
    void call(std::string_view method) override {
        m_log.event("host " + std::string(method));
        m_host.call(method);
    }
    void callWithText(std::string_view method, const std::optional<std::string>& text) override {
        m_log.event("host " + std::string(method));
        // The page shares as a phone does; its outcome is known only later.
        if (method == "shareAction") js_share((text ? *text : std::string(desktop::DesktopHost::kInvitation)).c_str());
        else m_host.callWithText(method, text);
    }
    void messageBox(const std::string& message, const std::string& title) override {
        m_log.event(title == "command" ? "command " + message : "message " + title);
        if (title == "command" && message == "ExitAd") {
            // "Press back again to quit" only where a second back can leave;
            // a tab with nothing before the game says nothing.
            if (!js_can_leave()) return;
            js_quit_asked();
        }
        m_host.messageBox(message, title);
    }

private:
    engine::Host& m_host;
    engine::EventSink& m_log;
};

class WebApp final : private desktop::HostEffects {
public:
    WebApp()
        : m_store(kStorePath, [] { js_sync_store(); }),
          m_host(*this, false, std::cerr),
          m_director(kAssets),
          m_overlay(m_director, desktop::DesktopTexts::of(pageLanguage())),
          m_log(m_director),
          m_loggedHost(m_host, m_log) {
        // This build has no threads: pictures are decoded when first asked for.
        m_director.setPreloadWorkers(0);
        m_director.setStore(&m_store);
        m_director.setHost(&m_loggedHost);
        m_director.setEventSink(&m_log);
        m_settings = desktop::PlayerSettings::load(m_store);
        m_overlay.setPlayerSettings(&m_settings);
        m_overlay.setTexts(desktop::DesktopTexts::of(pageLanguage(m_settings.language)));
        m_director.setLanguage(pageLanguage(m_settings.language));
        m_host.setTexts(m_overlay.texts());  // its notices in the game's language too
        m_store.setWriteFailureHook([this](const std::string& why) { showNotice(m_overlay.texts().cannotSave(why)); });
        m_store.setMergeRule(velmora::GameDataManager::mergeSaved);
        m_overlay.hints().setTouchLayout(setting("touchScreen") == "1");
        // The page found IndexedDB refusing writes before the game started.
        if (const std::string why = setting("storeProblem"); !why.empty()) m_store.durableResult(false, why, false);
        m_invertedMotion = setting("motion") == "inverted";
        velmora::setLaunchSettings({.walkthroughUrl = setting("walkthrough")});
        startHints();
        // The page shipped beside the game, as the desktop opens its own copy.
        m_host.setMoreGamesUrl(setting("moreGames"));
    }

    ~WebApp() override {
        m_store.setWriteFailureHook({});
        m_director.setHost(nullptr);
        m_director.setEventSink(nullptr);
    }

    bool attachCanvas() {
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
        listen();
        return true;
    }

    // After the veil: the game starts at the canvas' size in pixels.
    void start() {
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

    void frame() {
        resizeCanvas();
        if (m_started && !m_background && m_director.isAnimating()) {
            queueFingers();
            m_director.runSteps(m_stepper, secondsNow(), [this] { updateTilt(); });
            followStage();
            // The start's notice is gone by the time the title shows: once more there.
            if (!m_titleNoticeShown && velmora::showingTitle(m_director)) {
                m_titleNoticeShown = true;
                if (setting("touchScreen") != "1") m_overlay.showNotice(m_overlay.texts().helpHint, secondsNow());
            }
        }
        pace(draw());
    }

    // A page whose picture has not changed for a while asks for a frame only
    // every 64 ms instead of every animation frame: each such frame runs the
    // steps owed (under the stepper's four, so game time keeps its pace), and
    // the main thread idles. A frame that draws, a touch, a click, a key or the
    // page shown again brings back every animation frame. The device's motion
    // does not (a phone sends it all the time): what it moves draws, and so wakes.
    void pace(bool drew) {
        if (drew) {
            wake();
            return;
        }
        if (m_slow || ++m_stillFrames < kStillFramesBeforeSlow) return;
        m_slow = true;
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kSlowFrameMs);
    }

    void wake() {
        m_stillFrames = 0;
        if (!m_slow) return;
        m_slow = false;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }

    void setVisible(bool visible) {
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

    void back() {
        if (m_started && !m_background) m_director.queueBackKey();
    }
    void flush() { m_store.flush(); }
    platform::TextStore& store() { return m_store; }
    void tiltPad(int key);
    void notice(const std::string& text) {
        wake();
        showNotice(text);
    }

    // What the page's share or copy did, as the desktop's notices say it.
    void shared(int outcome) {
        // The system's sheet was all the word needed, or the player closed it.
        if (outcome == kSharedBySystem || outcome == kShareCancelled) return;
        if (outcome == kCopied) showNotice(m_overlay.texts().copied);
        else if (outcome == kNotCopied) showNotice(m_overlay.texts().copyFailed);  // the page logged why
    }
    static constexpr int kNotCopied = 0, kCopied = 1, kSharedBySystem = 2, kShareCancelled = 3;
    std::string takeEvents() { return m_log.take(); }
    double touchesSent() const { return m_touchesSent; }
    const engine::Director& director() const { return m_director; }

private:
    // --- HostEffects ---------------------------------------------------------------
    // Shares go through the page (shared()); the desktop's copy is never asked for.
    bool copyToClipboard(const std::string&) override { return false; }
    bool openUrl(const std::string& url, std::string& error) override {
        if (js_open_url(url.c_str())) return true;
        error = "the browser kept the page from opening (a pop-up blocker?)";
        return false;
    }
    void showDialog(const std::string& title, const std::string& message) override {
        js_show_dialog(title.c_str(), message.c_str());
    }
    void showNotice(const std::string& text) override {
        m_log.event("notice " + text);
        m_overlay.showNotice(text, secondsNow());
    }
    // A page cannot close its tab; it goes back to where the player came from.
    void quit() override { js_leave_page(); }
    double nowSeconds() override { return secondsNow(); }

    // Inside the veil's gesture: a context made now may start at once.
    void startAudio() {
        m_audio = web::WebAudio::open(kAssets, [this](const std::string& file) {
            m_log.event("sound " + file + (js_audio_running() ? " heard" : " silent"));
        });
        if (!m_audio) std::fprintf(stderr, "velmora: no audio in this browser; running silent\n");
        else m_audio->setLevel(m_settings.level(100) / 100.0f);
        m_director.setAudio(m_audio.get());  // none: the game plays silent
        js_resume_audio();
    }

    // --- canvas ----------------------------------------------------------------------
    // The canvas fills the window; its pixels follow the CSS size times the
    // device pixel ratio, so the picture is sharp on a phone.
    void resizeCanvas() {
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

    // --- the fit ---------------------------------------------------------------------
    // The frame and its design height are the canvas' at start (as a phone's
    // surface); after a resize or a turn the design area is fitted show-all
    // into the canvas as it is now, and touches are taken back through that
    // fit to the frame's pixels the game reads.
    platform::ViewFit pageFit() const {
        platform::ViewFit f = platform::showAll(m_director.designSize(), m_canvasW, m_canvasH);
        f.designSize = m_director.designSize();
        return f;
    }

    double canvasPerCss() const { return m_canvasW / m_cssW; }

    engine::Vec2 toFrame(double cssX, double cssY) const {
        const platform::ViewFit f = pageFit();
        const double k = canvasPerCss();
        const double px = cssX * k, pyUp = m_canvasH - cssY * m_canvasH / m_cssH;
        const engine::Vec2 design{static_cast<float>((px - f.offsetPx.x) / f.scale),
                                  static_cast<float>((pyUp - f.offsetPx.y) / f.scale)};
        return m_director.designToScreen(design);
    }

    // Frame pixels per CSS pixel, to turn page distances into the game's.
    float framePerCss() const {
        return static_cast<float>(canvasPerCss() * m_director.fitScale() / pageFit().scale);
    }

    // True when it drew.
    bool draw() {
        if (!m_started) {
            if (!m_redraw.needsDraw(m_overlayList, m_overlayList, m_canvasW, m_canvasH)) return false;
            glViewport(0, 0, m_canvasW, m_canvasH);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            m_redraw.drawn(m_overlayList, m_overlayList, m_canvasW, m_canvasH);
            return true;
        }
        const engine::Acceleration g = m_tilt.gravity();
        m_overlay.build(m_overlayList, m_fingers.pinned(), m_tilt.isFlat() || m_motion ? nullptr : &g, secondsNow());
        if (unchanged()) return false;
        glViewport(0, 0, m_canvasW, m_canvasH);
        const platform::ViewFit vf = pageFit();
        m_renderer.drawFrame(m_director.drawList(), vf, m_canvasW, m_canvasH);
        m_renderer.drawOver(m_overlayList, vf, m_canvasW, m_canvasH);
        m_redraw.drawn(m_director.drawList(), m_overlayList, m_canvasW, m_canvasH);
        m_renderer.warmUpNext();  // what the first frame did without, a piece a frame; nothing once done
        return true;
    }

    // The desktop's check: a frame that would draw what the canvas shows draws
    // nothing at all, and a canvas not drawn to is not composited again (the
    // page idles while a room sits still).
    bool unchanged() const { return !m_redraw.needsDraw(m_director.drawList(), m_overlayList, m_canvasW, m_canvasH); }

    // --- input ---------------------------------------------------------------------------
    void queueFingers() {
        if (!m_started) {
            m_fingers.takeEvents();
            return;
        }
        const std::vector<desktop::FingerEvent> events = m_fingers.takeEvents();
        for (const desktop::FingerEvent& e : events) m_touchesSent += static_cast<double>(e.touches.size());
        desktop::queueFingerEvents(m_director, events);
    }

    // The phone's sensor when the browser has one; the keyboard's simulated
    // phone otherwise.
    void updateTilt() {
        if (m_motion) {
            m_director.setAcceleration(*m_motion);
            return;
        }
        if (!m_overlay.isHelpVisible()) m_tilt.turnByKeys(m_keys.right - m_keys.left, m_keys.up - m_keys.down);
        m_director.setAcceleration(m_tilt.gravity());
    }

    void listen();

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        static_cast<WebApp*>(self)->wake();
        return static_cast<WebApp*>(self)->touch(type, *e);
    }
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        static_cast<WebApp*>(self)->wake();
        return static_cast<WebApp*>(self)->mouse(type, *e);
    }
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
        static_cast<WebApp*>(self)->wake();
        return static_cast<WebApp*>(self)->key(type, *e);
    }
    static EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void* self) {
        static_cast<WebApp*>(self)->motion(*e);
        return EM_FALSE;
    }
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        static_cast<WebApp*>(self)->wake();
        static_cast<WebApp*>(self)->setVisible(!e->hidden);
        return EM_FALSE;
    }

    // One browser event is one set: the changed fingers for a start or an
    // end, every finger on the canvas for a move, as a phone sends them.
    EM_BOOL touch(int type, const EmscriptenTouchEvent& e) {
        for (int i = 0; i < e.numTouches; ++i) {
            const EmscriptenTouchPoint& t = e.touches[i];
            const engine::Vec2 p = toFrame(t.targetX, t.targetY);
            if (t.isChanged && fingerForHint(type, t.identifier, p)) continue;
            if (m_claimedFingers.count(t.identifier)) continue;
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

    EM_BOOL mouse(int type, const EmscriptenMouseEvent& e) {
        m_fingers.setDistances(desktop::Overlay::kMarkerRadius * m_director.fitScale(),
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

    EM_BOOL key(int type, const EmscriptenKeyboardEvent& e) {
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

    void motion(const EmscriptenDeviceMotionEvent& e) {
        // Emscripten's html5 library never fills supportedFields; a missing
        // reading arrives as zeros, which accelerationFromMotion refuses.
        if (auto a = web::accelerationFromMotion(e.accelerationIncludingGravityX, e.accelerationIncludingGravityY,
                                                 e.accelerationIncludingGravityZ, m_invertedMotion))
            m_motion = a;
    }

    // --- the settings panel (the desktop's, through the shared overlay) ---
    bool settingsClaim(engine::Vec2 design);
    bool settingsKey(const std::string& code, bool repeat);
    void settingsAction(desktop::SettingsPanel::Action a);
    void setPausedByPlayer(bool paused);
    desktop::PlayerSettings m_settings;
    bool m_hidden = false, m_pausedByPlayer = false, m_titleNoticeShown = false;

    // --- hints and the number pad's tilt (kept apart from the rest of the page's input) ---
    void startHints();
    void followStage();
    void pressHint();
    // `panelLater`: a press on the panel is claimed but acted on by the caller.
    bool claimedByHint(engine::Vec2 framePx, bool panelLater = false);
    bool mouseForHintOrTilt(int type, const EmscriptenMouseEvent& e, engine::Vec2 framePx);
    bool fingerForHint(int type, long id, engine::Vec2 framePx);
    bool keyForHintOrTilt(const std::string& code, bool repeat);
    const engine::Texture* hintPicture(const std::string& file);
    void askForHintFile(const std::string& name);
    void fetchHintFile(const std::string& name);
    static void onHintFile(unsigned, void* self, const char* file);
    static void onHintFileFailed(unsigned handle, void* self, int status);

    std::set<std::string> m_hintFetched, m_hintAsked, m_hintFailedOnce;
    std::map<unsigned, std::string> m_hintPending;  // by the download's handle
    std::map<std::string, double> m_hintFailedAt;   // asked again a while later: the network may be back
    std::set<long> m_claimedFingers;
    bool m_claimedMouse[3] = {false, false, false};
    bool m_tiltDrag = false;
    int m_pageStage = 0;
    struct PanelFinger {
        long id;
        float y;  // design points, where it was last
        bool dragged;
    };
    std::optional<PanelFinger> m_panelFinger;
    static constexpr float kPanelDragPoints = 6;
    double m_touchesSent = 0;

    platform::TextStore m_store;
    desktop::DesktopHost m_host;
    std::unique_ptr<web::WebAudio> m_audio;
    engine::Director m_director;  // after the services: destroyed before them
    desktop::Overlay m_overlay;
    EventLog m_log;
    LoggedHost m_loggedHost;
    platform::GlesRenderer m_renderer;
    engine::DrawList m_overlayList;
    desktop::RedrawCheck m_redraw;
    engine::FrameStepper m_stepper;
    desktop::FingerInput m_fingers;
    desktop::DeviceTilt m_tilt;
    std::optional<engine::Acceleration> m_motion;
    struct {
        bool left = false, right = false, up = false, down = false;
    } m_keys;
    int m_canvasW = 0, m_canvasH = 0;
    double m_cssW = 1, m_cssH = 1;
    bool m_started = false, m_background = false, m_invertedMotion = false;
    static constexpr double kHintRetrySeconds = 3;
    static constexpr int kStillFramesBeforeSlow = 30;
    static constexpr int kSlowFrameMs = 64;
    int m_stillFrames = 0;
    bool m_slow = false;
};

// The steps file and the pictures are not in the game's data (the walkthrough
// is served beside the page): the steps are fetched at start, each picture
// the first time its step shows, into the asset folder the overlay reads.
void WebApp::startHints() {
    EM_ASM({ FS.mkdirTree(UTF8ToString($0)); }, (std::string(kAssets) + "/" + desktop::HintBook::kPictures).c_str());
    m_overlay.setPictureSource([this](const std::string& file) { return hintPicture(file); });
    m_hintAsked.insert(desktop::HintBook::kFile);
    fetchHintFile(desktop::HintBook::kFile);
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
    if (name == desktop::HintBook::kFile && !app->m_overlay.loadHints())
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
    const std::string name = desktop::HintBook::kPictures + file;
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
    askForHintFile(desktop::HintBook::kFile);  // a steps file that failed at start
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
    desktop::Hints& h = m_overlay.hints();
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
    desktop::Hints& h = m_overlay.hints();
    switch (h.hit(m_director.screenToDesign(framePx.x, framePx.y))) {
    case desktop::Hints::Hit::None: return false;
    case desktop::Hints::Hit::Close:
        h.close();
        m_log.event("hint closed");
        return true;
    case desktop::Hints::Hit::Panel:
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
    desktop::Hints& h = m_overlay.hints();
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        const bool onPanel = !m_overlay.isHelpVisible() && h.hit(at) == desktop::Hints::Hit::Panel;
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
    desktop::SettingsPanel& panel = m_overlay.settings();
    if (panel.isOpen()) {
        settingsAction(panel.press(panel.hit(design), m_settings));
        return true;
    }
    followStage();
    if (!m_overlay.showsGear() || !desktop::SettingsPanel::gearRect().contains(design)) return false;
    panel.open();
    m_log.event("settings open");
    return true;
}

// S or F2 open the panel; while it shows they, Escape and Backspace close it
// and it takes the other keys. P pauses or goes on.
bool WebApp::settingsKey(const std::string& code, bool repeat) {
    if (repeat || !m_started) return m_overlay.settings().isOpen();
    desktop::SettingsPanel& panel = m_overlay.settings();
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

void WebApp::settingsAction(desktop::SettingsPanel::Action a) {
    using Action = desktop::SettingsPanel::Action;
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
        m_overlay.setTexts(desktop::DesktopTexts::of(lang));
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

WebApp* g_app = nullptr;

void frameCallback() { g_app->frame(); }

}  // namespace

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void velmora_start() {
    if (g_app) g_app->wake();
    if (g_app) g_app->start();
}

// The browser's back gesture or button.
EMSCRIPTEN_KEEPALIVE void velmora_back() {
    if (g_app) g_app->wake();
    if (g_app) g_app->back();
}

// The page is being left: what is written goes to IndexedDB now.
EMSCRIPTEN_KEEPALIVE void velmora_flush() {
    if (g_app) g_app->flush();
}

// The page's copy of the store to IndexedDB: 1 when it was kept, else 0 and why.
EMSCRIPTEN_KEEPALIVE void velmora_store_kept(int ok, const char* why) {
    if (g_app) g_app->store().durableResult(ok != 0, why ? why : "");
}

// The store's text as IndexedDB holds it now (another tab may have saved):
// merged in, the better best winning. 1 when that changed what this tab has.
EMSCRIPTEN_KEEPALIVE int velmora_merge_store(const char* text) {
    return g_app && text && g_app->store().mergeFrom(text) ? 1 : 0;
}

// A key of the page's tilt pad (1 to 9 as on a keypad, 0 face down / up).
EMSCRIPTEN_KEEPALIVE void velmora_tilt(int key) {
    if (g_app) g_app->tiltPad(key);
}

// A notice of the page's own (no motion sensor), said as the game's are.
EMSCRIPTEN_KEEPALIVE void velmora_notice(const char* text) {
    if (g_app && text) g_app->notice(text);
}

// What became of a share: 0 not copied, 1 copied, 2 shared by the system, 3 cancelled.
EMSCRIPTEN_KEEPALIVE void velmora_shared(int outcome) {
    if (g_app) g_app->shared(outcome);
}

// The events since the last call, one a line ("FRAME event"); the text lives
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* velmora_take_events() {
    static std::string text;
    text = g_app ? g_app->takeEvents() : std::string();
    return text.c_str();
}

// Finger events handed to the game so far: a press the hint button keeps adds none.
EMSCRIPTEN_KEEPALIVE double velmora_touches_sent() { return g_app ? g_app->touchesSent() : 0; }
// The design height chosen at start (568 tall, 480 short), for the page's
// notice over the bars.
EMSCRIPTEN_KEEPALIVE int velmora_design_height() {
    return g_app ? static_cast<int>(g_app->director().designSize().height) : 480;
}

EMSCRIPTEN_KEEPALIVE double velmora_frame_count() {
    return g_app ? static_cast<double>(g_app->director().frameCount()) : 0;
}

}  // extern "C"

int main() {
    // Never destroyed: the page just goes away.
    g_app = new WebApp;
    if (!g_app->attachCanvas()) {
        EM_ASM({ if (Module.velmoraFailed) Module.velmoraFailed("noWebGL"); });
        return 1;
    }
    js_install_page_calls();
    EM_ASM({ if (Module.velmoraReady) Module.velmoraReady(); });
    emscripten_set_main_loop(frameCallback, 0, EM_FALSE);
    return 0;
}
