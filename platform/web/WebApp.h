// The game in the page: its services, frame, canvas and input (WebApp.cpp), the
// hints, the tilt pad and the settings panel (WebAppPanels.cpp).
#pragma once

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

#include "FrontendHost.h"
#include "DeviceMotion.h"
#include "DeviceTilt.h"
#include "FingerInput.h"
#include "HintController.h"
#include "HintFiles.h"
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

#include "PageCalls.h"

namespace web {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssets = "/assets";
constexpr const char* kStorePath = "/save/velmora-store.txt";
constexpr float kDragThresholdCss = 4;  // CSS pixels before a right press on a pin is a drag
constexpr size_t kMaxLogBytes = 1 << 16;

double secondsNow();

// ?stage=N: a stage from 1 to 50 in plain digits, else none.
std::optional<int> stageSetting(const std::string& text);

std::string taken(char* p);

std::string setting(const char* name);

// "ja", "ja-JP" all mean Japanese to the game, which compares the bare code.
std::string languageCode(std::string tag);

// The page's ?lang= when given, else the one chosen in the settings, else the browser's own.
std::string pageLanguage(const std::string& chosen = {});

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
        if (method == "shareAction") js_share((text ? *text : std::string(frontend::FrontendHost::kInvitation)).c_str());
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

class WebApp final : private frontend::HostEffects, private frontend::HintProgram {
public:
    WebApp();
    ~WebApp() override;
    bool attachCanvas();

    // After the veil: the game starts at the canvas' size in pixels.
    void start();
    void frame();

    // A page whose picture has not changed for a while asks for a frame only
    // every 64 ms instead of every animation frame: each such frame runs the
    // steps owed (under the stepper's four, so game time keeps its pace), and
    // the main thread idles. A frame that draws, a touch, a click, a key or the
    // page shown again brings back every animation frame. The device's motion
    // does not (a phone sends it all the time): what it moves draws, and so wakes.
    void pace(bool drew);
    void wake();
    // The page saw the canvas' size change, or may have: measured again at the next frame.
    void canvasResized() { m_sizeMayChange = true; }
    void setVisible(bool visible);
    void back();
    void flush() { m_store.flush(); }
    platform::TextStore& store() { return m_store; }
    void tiltPad(int key);
    void notice(const std::string& text);

    // What the page's share or copy did, as the desktop's notices say it.
    void shared(int outcome);
    static constexpr int kNotCopied = 0, kCopied = 1, kSharedBySystem = 2, kShareCancelled = 3;
    std::string takeEvents() { return m_log.take(); }
    double touchesSent() const { return m_touchesSent; }
    const engine::Director& director() const { return m_director; }

private:
    // --- HostEffects ---------------------------------------------------------------
    // Shares go through the page (shared()); the desktop's copy is never asked for.
    bool copyToClipboard(const std::string&) override { return false; }
    bool openUrl(const std::string& url, std::string& error) override;
    void showDialog(const std::string& title, const std::string& message) override;
    void showNotice(const std::string& text) override;
    // A page cannot close its tab; it goes back to where the player came from.
    void quit() override { js_leave_page(); }
    double nowSeconds() override { return secondsNow(); }

    // Inside the veil's gesture: a context made now may start at once.
    void startAudio();

    // --- canvas ----------------------------------------------------------------------
    // The canvas fills the window; its pixels follow the CSS size times the
    // device pixel ratio, so the picture is sharp on a phone.
    void resizeCanvas();
    bool m_sizeMayChange = true;  // measured at the next frame

    // --- the fit ---------------------------------------------------------------------
    // The frame and its design height are the canvas' at start (as a phone's
    // surface); after a resize or a turn the design area is fitted show-all
    // into the canvas as it is now, and touches are taken back through that
    // fit to the frame's pixels the game reads.
    platform::ViewFit pageFit() const;

    double canvasPerCss() const { return m_canvasW / m_cssW; }

    engine::Vec2 toFrame(double cssX, double cssY) const;

    // Frame pixels per CSS pixel, to turn page distances into the game's.
    float framePerCss() const;

    // True when it drew.
    bool draw();
    void followStatusBar(const platform::ViewFit& vf);

    // The desktop's check: a frame that would draw what the canvas shows draws
    // nothing at all, and a canvas not drawn to is not composited again (the
    // page idles while a room sits still).
    bool unchanged() const { return !m_redraw.needsDraw(m_director.drawList(), m_overlayList, m_canvasW, m_canvasH); }

    // --- input ---------------------------------------------------------------------------
    void queueFingers();

    // The phone's sensor when the browser has one; the keyboard's simulated
    // phone otherwise.
    void updateTilt();
    void listen();
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void* self);
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self);

    // One browser event is one set: the changed fingers for a start or an
    // end, every finger on the canvas for a move, as a phone sends them.
    EM_BOOL touch(int type, const EmscriptenTouchEvent& e);
    EM_BOOL mouse(int type, const EmscriptenMouseEvent& e);
    EM_BOOL key(int type, const EmscriptenKeyboardEvent& e);
    void motion(const EmscriptenDeviceMotionEvent& e);

    // --- the settings panel (the desktop's, through the shared overlay) ---
    bool settingsClaim(engine::Vec2 design);
    bool settingsKey(const std::string& code, bool repeat);
    void settingsAction(frontend::SettingsPanel::Action a);
    void setPausedByPlayer(bool paused);
    frontend::PlayerSettings m_settings;
    bool m_hidden = false, m_pausedByPlayer = false, m_titleNoticeShown = false;
    const engine::Scene* m_barScene = nullptr;  // the scene the status bar's colour was read for
    int m_barReads = 0;                         // reads left while that scene settles
    unsigned char m_barColour[3] = {0x2b, 0x23, 0x20};  // what the page starts with
    static constexpr int kStatusBarReads = 8;

    // --- hints and the number pad's tilt (kept apart from the rest of the page's input) ---
    // HintProgram: the page hears of each new stage (its tilt pad shows in
    // the stages only); its tests read each change in the event log.
    int playingStage(const void*& scene) override;
    void hintChanged(const frontend::Hints& hints, frontend::HintChange change) override;
    // A press on the paused veil, the controls sheet, the settings or the
    // hints is the overlay's. `finger`: a finger, which drags the hint panel.
    bool overlayClaims(engine::Vec2 framePx, std::optional<int64_t> finger = std::nullopt);
    bool mouseForHintOrTilt(int type, const EmscriptenMouseEvent& e, engine::Vec2 framePx);
    bool fingerForHint(int type, long id, engine::Vec2 framePx);
    bool keyForHintOrTilt(const std::string& code, bool repeat);
    // The steps file and the pictures are not in the game's data (the
    // walkthrough is served beside the page): fetched into the asset folder.
    void fetchHintFile(const std::string& name);
    static void onHintFile(unsigned, void* self, const char* file);
    static void onHintFileFailed(unsigned handle, void* self, int status);
    std::map<unsigned, std::string> m_hintPending;  // by the download's handle
    frontend::ClaimedPresses m_claims;  // mouse buttons and fingers by the page's numbers
    bool m_tiltDrag = false;
    int m_pageStage = 0;
    double m_touchesSent = 0;

    platform::TextStore m_store;
    frontend::FrontendHost m_host;
    std::unique_ptr<web::WebAudio> m_audio;
    engine::Director m_director;  // after the services: destroyed before them
    frontend::Overlay m_overlay;
    frontend::AssetHintFiles m_hintFolder;
    frontend::FetchedHintFiles m_hintFiles;
    frontend::HintController m_hints;
    EventLog m_log;
    LoggedHost m_loggedHost;
    platform::GlesRenderer m_renderer;
    engine::DrawList m_overlayList;
    frontend::RedrawCheck m_redraw;
    engine::FrameStepper m_stepper;
    frontend::FingerInput m_fingers;
    frontend::DeviceTilt m_tilt;
    std::optional<engine::Acceleration> m_motion;
    struct {
        bool left = false, right = false, up = false, down = false;
    } m_keys;
    int m_canvasW = 0, m_canvasH = 0;
    double m_cssW = 1, m_cssH = 1;
    bool m_started = false, m_background = false, m_invertedMotion = false;
    static constexpr int kStillFramesBeforeSlow = 30;
    static constexpr int kSlowFrameMs = 64;
    int m_stillFrames = 0;
    bool m_slow = false;
};

}  // namespace web
