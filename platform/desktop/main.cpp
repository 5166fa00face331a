// velmora: the game in an SDL2 window with an OpenGL ES 2 context. The mouse
// plays the fingers, the arrow and number keys tilt a simulated phone, Escape
// is the back key, H shows the stage's hints; F1 shows the controls.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <ext/stdio_filebuf.h>

#include "AudioStarter.h"
#include "DesktopHost.h"
#include "DesktopTexts.h"
#include "DeviceTilt.h"
#include "EarlyPictures.h"
#include "FingerInput.h"
#include "GlDriverPreload.h"
#include "Hints.h"
#include "Launch.h"
#include "Options.h"
#include "Overlay.h"
#include "MemoryUse.h"
#include "RedrawCheck.h"
#include "SubBufferPresent.h"
#include "SessionRecorder.h"
#include "WindowFit.h"
#include "WindowMode.h"
#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "data/GameDataManager.h"
#include "engine/Director.h"
#include "engine/FrameStepper.h"
#include "platform/common/GlesRenderer.h"
#include "platform/common/PngWriter.h"
#include "platform/common/SqliteStore.h"

#ifndef VELMORA_DEFAULT_ASSETS
#define VELMORA_DEFAULT_ASSETS "assets"
#endif

namespace desktop {

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
constexpr float kDragThresholdWindow = 4;    // screen units before a right press on a pin is a drag
constexpr int kBackgroundPollMs = 50;
constexpr size_t kPreloadBacklog = 3 << 20;  // bytes decoded ahead of their upload

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string executablePath() {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

// SDL falls back to drivers that show nothing when there is no display; they
// count only when asked for by name (SDL_VIDEODRIVER).
bool hasRealDisplay() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string d = driver ? driver : "";
    return d != "offscreen" && d != "dummy" && d != "evdev";
}

// The window and its GL context, torn down in the right order.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

bool openWindow(const Options& opt, GlWindow& out, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    int winW = opt.widthPx, winH = opt.heightPx;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Leave room for the title bar and the frame the window manager adds.
        initialWindowSize(opt.widthPx, opt.heightPx, usable.w, usable.h - 48, winW, winH);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    out.window = SDL_CreateWindow("Reverin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH, flags);
    if (!out.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    out.context = SDL_GL_CreateContext(out.window);
    if (!out.context) {
        error = std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(out.window, out.context) != 0) {
        error = std::string("cannot use the OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Vsync when the display runs at 60 Hz; otherwise (or when vsync is not
// honoured, as under Xvfb) the loop sleeps to its own 60 Hz deadline.
bool chooseVsync(SDL_Window* window) {
    SDL_DisplayMode mode;
    const bool sixty = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 &&
                       mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
    if (sixty && SDL_GL_SetSwapInterval(1) == 0) return true;
    SDL_GL_SetSwapInterval(0);
    return false;
}

// With --verbose, what the game did goes to stderr as the replay tool prints
// it (frame, event; sounds too), so a test under Xvfb can follow the stage.
class VerboseEvents final : public engine::EventSink, public engine::AudioPlayer {
public:
    VerboseEvents(const engine::Director& director, engine::AudioPlayer& audio) : m_director(director), m_audio(audio) {}
    void event(const std::string& line) override {
        std::fprintf(stderr, "velmora: game %llu %s\n", static_cast<unsigned long long>(m_director.frameCount()),
                     line.c_str());
    }
    void preload(const std::string& file) override { m_audio.preload(file); }
    void play(const std::string& file, bool loop) override {
        event((loop ? "loop " : "sound ") + file.substr(0, file.rfind(".ogg")));
        m_audio.play(file, loop);
    }
    void stopAll() override { m_audio.stopAll(); }

private:
    const engine::Director& m_director;
    engine::AudioPlayer& m_audio;
};

// The number keys as a number pad: the edge or corner that goes down.
bool numberPadTilt(SDL_Keycode key, int& dx, int& dy) {
    static constexpr struct {
        SDL_Keycode top, pad;
        int dx, dy;
    } kKeys[] = {
        {SDLK_1, SDLK_KP_1, -1, -1}, {SDLK_2, SDLK_KP_2, 0, -1}, {SDLK_3, SDLK_KP_3, 1, -1},
        {SDLK_4, SDLK_KP_4, -1, 0},  {SDLK_5, SDLK_KP_5, 0, 0},  {SDLK_6, SDLK_KP_6, 1, 0},
        {SDLK_7, SDLK_KP_7, -1, 1},  {SDLK_8, SDLK_KP_8, 0, 1},  {SDLK_9, SDLK_KP_9, 1, 1},
    };
    for (const auto& k : kKeys)
        if (key == k.top || key == k.pad) {
            dx = k.dx;
            dy = k.dy;
            return true;
        }
    return false;
}

class App : private HostEffects {
public:
    // `languageAsked`: --lang was given, and counts over the one chosen in the settings.
    App(const Options& opt, bool languageAsked, GlWindow& window, std::string assetDir, std::string storePath)
        : m_opt(opt),
          m_texts(&DesktopTexts::of(opt.language)),
          m_window(window),
          m_store(storePath),
          m_storePath(std::move(storePath)),
          m_audio(assetDir, opt.verbose),
          m_host(*this, opt.verbose, std::cerr),
          m_director(assetDir),
          m_overlay(m_director, *m_texts),
          m_verboseEvents(m_director, m_audio) {
        m_settings = PlayerSettings::load(m_store);
        m_language = languageAsked || m_settings.language.empty() ? opt.language : m_settings.language;
        m_texts = &DesktopTexts::of(m_language);
        m_overlay.setTexts(*m_texts);
        m_overlay.setPlayerSettings(&m_settings);
        m_audio.setLevel(m_settings.level(SdlAudio::kFullLevel));
        m_director.setLanguage(m_language);
        m_director.setAudio(&m_audio);
        if (opt.verbose) {
            m_director.setEventSink(&m_verboseEvents);
            m_director.setAudio(&m_verboseEvents);
        }
        m_director.setStore(&m_store);
        m_director.setHost(&m_host);
        m_host.setTexts(*m_texts);
        m_host.setMoreGamesUrl(opt.moreGamesUrl.empty() ? moreGamesPage(assetDir) : opt.moreGamesUrl);
        // A save that failed is shown to the player, not only said on stderr.
        m_store.setWriteFailureHook(
            [this](const std::string& why) { m_overlay.showNotice(m_texts->cannotSave(why), secondsNow()); });
    }

    ~App() {
        m_store.setWriteFailureHook({});  // the overlay goes first
        // The host shows notices on the overlay, which goes before the director
        // and its scenes: a scene that calls the host while torn down finds none.
        m_director.setHost(nullptr);
        m_director.setEventSink(nullptr);
    }

    bool start(std::string& error, EarlyPictures& early, GlDriverPreload& driver) {
        m_driver = &driver;
        if (!m_renderer.init(error)) {
            error = "cannot draw: " + error;
            return false;
        }
        // This window keeps its context: the GL's copy of a picture is enough.
        m_renderer.setTextureCache(&m_director.textures(), platform::GlesRenderer::AfterUpload::ReleasePixels);
        m_director.textures().setPreloadBacklog(kPreloadBacklog);
        if (!m_opt.recordPath.empty() && !startRecording(error)) return false;
        m_vsync = chooseVsync(m_window.window);
        m_subBuffer.open();
        if (m_opt.fullscreen) m_mode.setFullscreen(true);
        velmora::setLaunchSettings({.walkthroughUrl = m_opt.walkthroughUrl});
        early.handTo(m_director.textures());  // before the first scene and the overlay take them
        if (m_opt.stage > 0) velmora::rendererInitIntoStage(m_director, m_opt.widthPx, m_opt.heightPx, m_opt.stage);
        else velmora::rendererInit(m_director, m_opt.widthPx, m_opt.heightPx);
        m_overlay.showNotice(m_texts->helpHint, secondsNow());
        if (m_opt.verbose) {
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(m_window.window, &dw, &dh);
            std::fprintf(stderr, "velmora: surface %dx%d, drawable %dx%d, vsync %s, language %s\n", m_opt.widthPx,
                         m_opt.heightPx, dw, dh, m_vsync ? "on" : "off", m_language.c_str());
            tellSound();
        }
        return true;
    }

    // False when the shot asked for could not be written.
    bool run() {
        double deadline = secondsNow();
        while (!m_quit && !(m_opt.frames >= 0 && m_frames >= m_opt.frames)) {
            pollEvents();
            for (const LaunchWatch::Failure& f : m_launches.failures(secondsNow())) m_host.browserFailed(f.what, f.why);
            if (m_quit) break;
            if (m_background || !m_director.isAnimating()) {
                // No frames while away; keep the window's picture and keep listening.
                present();
                std::this_thread::sleep_for(std::chrono::milliseconds(kBackgroundPollMs));
                m_stepper.reset();
                deadline = secondsNow();
                continue;
            }
            // Whole steps of 1/60 s, as on the phone and in the replay tool, so a
            // recorded session plays back frame for frame.
            m_director.runSteps(m_stepper, secondsNow(), [this] { updateTilt(); }, [this] {
                if (m_recorder) m_recorder->frame();
            });
            followStage();
            showControlsNoticeOnTitle();
            // The first frame waits for no picture it does not show.
            if (m_shownFirst) m_renderer.uploadPreloaded(m_director.textures(), platform::GlesRenderer::kUploadBudget);
            present();
            ++m_frames;
            pace(deadline);
        }
        m_store.flush();
        if (m_recorder) m_recorder->finish();
        return m_opt.shotPath.empty() || saveShot(m_opt.shotPath);
    }

private:
    // --- HostEffects ---------------------------------------------------------------
    bool copyToClipboard(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
    bool openUrl(const std::string& url, std::string& error) override {
        return m_launches.launch(url, {"xdg-open", url}, secondsNow(), error);
    }
    void showDialog(const std::string& title, const std::string& message) override {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), m_window.window) != 0)
            std::fprintf(stderr, "velmora: %s: %s\n", title.c_str(), message.c_str());
    }
    void showNotice(const std::string& text) override { m_overlay.showNotice(text, secondsNow()); }
    void quit() override { m_quit = true; }
    double nowSeconds() override { return secondsNow(); }

    // --- frame -----------------------------------------------------------------------
    WindowFit windowFit() const {
        WindowFit f;
        SDL_GetWindowSize(m_window.window, &f.windowW, &f.windowH);
        SDL_GL_GetDrawableSize(m_window.window, &f.drawableW, &f.drawableH);
        f.framePx = m_director.frameSize();
        return f;
    }

    // Draws once more and reads the picture back before it is shown: the back
    // buffer is undefined after a swap.
    bool saveShot(const std::string& path) {
        const WindowFit wf = windowFit();
        if (wf.drawableW <= 0 || wf.drawableH <= 0) {
            std::fprintf(stderr, "velmora: no picture to write to %s\n", path.c_str());
            return false;
        }
        buildOverlay();
        draw(wf);
        const size_t stride = static_cast<size_t>(wf.drawableW) * 4;
        std::vector<uint8_t> bottomUp(stride * wf.drawableH), rgba(bottomUp.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, wf.drawableW, wf.drawableH, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        for (int y = 0; y < wf.drawableH; ++y)
            std::copy_n(&bottomUp[stride * (wf.drawableH - 1 - y)], stride, &rgba[stride * y]);
        std::string error;
        if (platform::writePng(path, wf.drawableW, wf.drawableH, rgba.data(), error)) return true;
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return false;
    }

    // A frame that would draw what the window already shows is neither drawn nor swapped.
    void present() {
        const WindowFit wf = windowFit();
        if (wf.drawableW <= 0 || wf.drawableH <= 0) return;
        if (m_logNextFit && (wf.drawableW != m_loggedW || wf.drawableH != m_loggedH)) {
            // Once the window has taken its new size: the fit it is drawn with.
            std::fprintf(stderr, "velmora: drawable %dx%d, frame scale %.3f\n", wf.drawableW, wf.drawableH,
                         wf.frameScale());
            m_loggedW = wf.drawableW;
            m_loggedH = wf.drawableH;
        }
        buildOverlay();
        if (!m_redraw.needsDraw(m_director.drawList(), m_overlayList, wf.drawableW, wf.drawableH)) return;
        showFrame(wf);
        m_redraw.drawn(m_director.drawList(), m_overlayList, wf.drawableW, wf.drawableH);
        if (!m_shownFirst) {
            if (m_opt.verbose) std::fprintf(stderr, "velmora: first frame shown\n");
            m_driver->release();  // the window's context holds the driver now
        }
        m_shownFirst = true;
        m_renderer.warmUpNext();  // what the first frame did without, a piece a frame; nothing once done
    }

    // Where the back buffer keeps the last frame, only what changed is drawn
    // and shown; otherwise the whole frame is drawn and swapped. A new size
    // (or a first frame) is always swapped: the swap is what gives the back
    // buffer the window's new size. After a swap the back buffer may be
    // another one, so the next frame is drawn whole before parts are again.
    void showFrame(const WindowFit& wf) {
        const std::optional<engine::Rect> damage =
            m_redraw.damage(m_director.drawList(), m_overlayList, wf.drawableW, wf.drawableH);
        if (!m_subBuffer.available() || !damage) {
            // Only a swap makes the GL look up the window's size again: while
            // parts were copied out, the back buffer kept the old size, and a
            // frame drawn into it now would come out shifted and cut. It still
            // holds the frame the window shows, so this swap shows nothing new.
            if (m_backKept && m_redraw.isNewSize(wf.drawableW, wf.drawableH)) SDL_GL_SwapWindow(m_window.window);
            draw(wf);
            SDL_GL_SwapWindow(m_window.window);
            m_backKept = false;
            return;
        }
        const platform::ViewFit fit =
            platform::ViewFit::of(m_director).placedIn(m_director.frameSize(), wf.drawableW, wf.drawableH);
        const platform::PixelRect whole{0, 0, wf.drawableW, wf.drawableH};
        const platform::PixelRect area =
            m_backKept ? platform::withBars(platform::pixelsOf(*damage, fit, wf.drawableW, wf.drawableH), fit,
                                            wf.drawableW, wf.drawableH)
                       : whole;
        if (area.empty()) return;
        if (m_backKept) m_renderer.setRepaintArea(area);
        draw(wf);
        m_renderer.setRepaintArea(std::nullopt);
        m_subBuffer.show(area);
        m_backKept = true;
    }

    void buildOverlay() {
        const engine::Acceleration g = m_tilt.gravity();
        m_overlay.build(m_overlayList, m_fingers.pinned(), m_tilt.isFlat() ? nullptr : &g, secondsNow());
    }

    void draw(const WindowFit& wf) {
        const platform::ViewFit fit =
            platform::ViewFit::of(m_director).placedIn(m_director.frameSize(), wf.drawableW, wf.drawableH);
        m_renderer.drawFrame(m_director.drawList(), fit, wf.drawableW, wf.drawableH);
        m_renderer.drawOver(m_overlayList, fit, wf.drawableW, wf.drawableH);
    }

    void pace(double& deadline) {
        deadline += kFramePeriod;
        const double now = secondsNow();
        if (now > deadline + kFramePeriod) deadline = now;  // fell behind: do not rush to catch up
        // With working vsync the swap already waited; sleep only when it clearly did not.
        const double slack = m_vsync ? 0.002 : 0.0;
        if (deadline - now > slack) std::this_thread::sleep_for(std::chrono::duration<double>(deadline - now));
    }

    void updateTilt() {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        if (!panelOpen())
            m_tilt.turnByKeys(keys[SDL_SCANCODE_RIGHT] - keys[SDL_SCANCODE_LEFT],
                              keys[SDL_SCANCODE_UP] - keys[SDL_SCANCODE_DOWN]);
        m_director.setAcceleration(m_tilt.gravity());
        if (m_recorder) m_recorder->accel(m_tilt.gravity());
    }

    // --- hints -----------------------------------------------------------------------
    void followStage() {
        const void* scene = nullptr;
        const int stage = velmora::playingStage(m_director, scene);
        const bool wasOpen = m_overlay.hints().isOpen();
        m_overlay.hints().setStage(stage, scene);
        if (wasOpen && !m_overlay.hints().isOpen()) tellHint();
    }

    // The notice of the start-up is gone by the time the title shows: once more there.
    void showControlsNoticeOnTitle() {
        if (m_titleNoticeShown || !velmora::showingTitle(m_director)) return;
        m_titleNoticeShown = true;
        m_overlay.showNotice(m_texts->helpHint, secondsNow());
        if (m_opt.verbose) std::fprintf(stderr, "velmora: notice on the title: %s\n", m_texts->helpHint);
    }

    void pressHint() {
        followStage();
        if (!m_overlay.hints().showsButton()) return;
        m_overlay.hints().press();
        tellHint();
    }

    void tellHint() {
        if (!m_opt.verbose) return;
        const Hints& h = m_overlay.hints();
        if (!h.isOpen()) {
            std::fprintf(stderr, "velmora: hint closed\n");
            return;
        }
        const HintStep* step = h.current();
        std::fprintf(stderr, "velmora: hint stage %d step %d of %d: %s\n", h.stage(), h.stepIndex() + 1,
                     h.stepCount(), step ? (m_texts->isJapanese() ? step->ja : step->en).c_str() : "(none)");
    }

    // A sheet or panel over the stage: its presses, keys and tilts reach no stage.
    bool panelOpen() const { return m_overlay.isHelpVisible() || m_overlay.settings().isOpen(); }

    // A press on an open sheet, the hint button or its panel is the
    // overlay's: it reaches no stage, and nor does its release.
    bool overlayClaims(const engine::Vec2& framePx) {
        if (m_overlay.isHelpVisible()) return true;
        if (m_pausedByPlayer) {
            setPausedByPlayer(false);
            return true;
        }
        if (m_background) return false;
        const engine::Vec2 d = m_director.screenToDesign(framePx.x, framePx.y);
        SettingsPanel& panel = m_overlay.settings();
        if (panel.isOpen()) {
            settingsAction(panel.press(panel.hit(d), m_settings));
            tellSettings();
            return true;
        }
        followStage();
        if (m_overlay.showsGear() && SettingsPanel::gearRect().contains(d)) {
            panel.open();
            tellSettings();
            return true;
        }
        return hintClaims(framePx);
    }

    // --- settings ----------------------------------------------------------------------
    void tellSettings() {
        if (m_opt.verbose)
            std::fprintf(stderr, "velmora: settings %s\n",
                         !m_overlay.settings().isOpen()        ? "closed"
                         : m_overlay.settings().isConfirming() ? "asking before the progress is reset"
                                                               : "open");
    }

    void tellSound() {
        if (m_opt.verbose)
            std::fprintf(stderr, "velmora: sound %s, volume %d of %d\n", m_settings.soundOn ? "on" : "off",
                         m_settings.volume, PlayerSettings::kVolumeSteps);
    }

    void settingsAction(SettingsPanel::Action a) {
        switch (a) {
        case SettingsPanel::Action::None: break;
        case SettingsPanel::Action::Sound:
            m_audio.setLevel(m_settings.level(SdlAudio::kFullLevel));
            m_settings.saveSound(m_store);
            tellSound();
            break;
        case SettingsPanel::Action::Language:
            m_settings.saveLanguage(m_store);
            switchLanguage(m_settings.language);
            break;
        case SettingsPanel::Action::Pause: setPausedByPlayer(true); break;
        case SettingsPanel::Action::ResetProgress: resetProgress(); break;
        }
    }

    // As a phone does when its language changes: the game starts again at the
    // title, every screen made afresh in the new language.
    void switchLanguage(const std::string& language) {
        m_language = language;
        m_texts = &DesktopTexts::of(language);
        m_overlay.setTexts(*m_texts);
        m_host.setTexts(*m_texts);
        m_director.setLanguage(language);
        m_fingers.cancelHeld();
        queueFingers(m_fingers.takeEvents());
        velmora::restartAtTitle(m_director);
        m_titleNoticeShown = false;
        std::fprintf(stderr, "velmora: language %s; the game starts again at the title\n", language.c_str());
    }

    void resetProgress() {
        m_fingers.cancelHeld();
        queueFingers(m_fingers.takeEvents());
        velmora::Scores(velmora::gameServices(m_director)).resetProgress();
        std::fprintf(stderr, "velmora: progress reset: every best score, star and open stage emptied\n");
        velmora::restartAtTitle(m_director);
        m_titleNoticeShown = true;  // the notice says what was done instead
        m_overlay.showNotice(m_texts->progressReset, secondsNow());
    }

    void setPausedByPlayer(bool paused) {
        if (paused == m_pausedByPlayer) return;
        m_pausedByPlayer = paused;
        m_overlay.setPausedByPlayer(paused);
        updateBackground();
    }

    bool hintClaims(const engine::Vec2& framePx) {
        followStage();
        const engine::Vec2 d = m_director.screenToDesign(framePx.x, framePx.y);
        switch (m_overlay.hints().hit(d)) {
        case Hints::Hit::None: return false;
        case Hints::Hit::Close:
            m_overlay.hints().close();
            tellHint();
            return true;
        case Hints::Hit::Button:
        case Hints::Hit::Panel: pressHint(); return true;
        }
        return false;
    }

    bool startRecording(std::string& error) {
        std::string why;
        const int fd = openRecording(m_opt.recordPath, m_storePath, why);
        if (fd < 0) {
            error = "cannot write the recording " + m_opt.recordPath + ": " + why;
            return false;
        }
        m_recordBuf = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::out);
        m_recordFile.rdbuf(m_recordBuf.get());
        m_recorder = std::make_unique<SessionRecorder>(m_recordFile, [this](const std::string& why) {
            std::fprintf(stderr, "velmora: cannot write the recording %s: %s; the game goes on unrecorded\n",
                         m_opt.recordPath.c_str(), why.c_str());
        });
        m_recorder->comment("A session of velmora, recorded with --record. Play it back with:");
        m_recorder->comment("  velmora-replay --screen " + std::to_string(m_opt.widthPx) + "x" +
                            std::to_string(m_opt.heightPx) + " --lang " + m_language +
                            (m_opt.stage > 0 ? " --stage " + std::to_string(m_opt.stage) : std::string()) +
                            " --store COPY-OF-THE-SAVE THIS-FILE");
        m_recorder->comment("where the save is a copy of the one the session started from (an empty file for none).");
        return true;
    }

    // Touches go to the game and, when recording, into the script in design points.
    void queueFingers(const std::vector<FingerEvent>& events) {
        if (m_recorder) {
            for (const FingerEvent& e : events) {
                std::vector<SessionRecorder::Finger> fingers;
                for (const engine::RawTouch& t : e.touches)
                    fingers.emplace_back(t.id, m_director.screenToDesign(t.xPx, t.yPx));
                m_recorder->touches(e.phase, fingers);
            }
        }
        queueFingerEvents(m_director, events);
    }

    // --- input -----------------------------------------------------------------------
    void pollEvents() {
        const WindowFit wf = windowFit();
        // A pin is grabbed within its marker; a drag starts a few screen units away.
        m_fingers.setDistances(Overlay::kMarkerRadius * m_director.fitScale(),
                               kDragThresholdWindow * wf.framePerWindowUnit());
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, wf);
        queueFingers(m_fingers.takeEvents());
    }

    void handle(const SDL_Event& e, const WindowFit& wf) {
        switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
            const engine::Vec2 p = wf.windowToFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const unsigned b = e.button.button;
            if (b == SDL_BUTTON_MIDDLE) {
                m_tiltDrag = down && !panelOpen();
                break;
            }
            if (b < m_claimedButtons.size()) {
                if (down && overlayClaims(p)) {
                    m_claimedButtons[b] = true;
                    break;
                }
                if (!down && m_claimedButtons[b]) {
                    m_claimedButtons[b] = false;
                    break;
                }
            }
            if (e.button.button == SDL_BUTTON_LEFT) down ? m_fingers.leftDown(p) : m_fingers.leftUp(p);
            if (e.button.button == SDL_BUTTON_RIGHT) down ? m_fingers.rightDown(p) : m_fingers.rightUp(p);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (m_tiltDrag || (SDL_GetModState() & KMOD_CTRL)) {
                if (panelOpen()) break;
                // Window units to design points: a drag tilts as far as it goes.
                const float k = wf.framePerWindowUnit() / m_director.fitScale();
                m_tilt.tiltByDrag(e.motion.xrel * k, -e.motion.yrel * k);
                break;
            }
            m_fingers.mouseMoved(wf.windowToFrame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const engine::Vec2 p = wf.normalizedToFrame(e.tfinger.x, e.tfinger.y);
            // Finger ids are per touch device; fold the device in.
            const int64_t id = static_cast<int64_t>(e.tfinger.touchId) * 1000003 + e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN && overlayClaims(p)) {
                m_claimedFingers.push_back(id);
                break;
            }
            if (auto it = std::find(m_claimedFingers.begin(), m_claimedFingers.end(), id); it != m_claimedFingers.end()) {
                if (e.type == SDL_FINGERUP) m_claimedFingers.erase(it);
                break;
            }
            if (e.type == SDL_FINGERDOWN) m_fingers.fingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) m_fingers.fingerMoved(id, p);
            else m_fingers.fingerUp(id, p);
            break;
        }
        case SDL_KEYDOWN:
            key(e.key);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window.event);
            break;
        default:
            break;
        }
    }

    void key(const SDL_KeyboardEvent& k) {
        if (k.repeat) return;
        if (m_overlay.isHelpVisible() && helpKey(k)) return;
        if (m_overlay.settings().isOpen() && settingsKey(k)) return;
        switch (k.keysym.sym) {
        case SDLK_s:
        case SDLK_F2:
            if (m_background) break;
            m_overlay.settings().open();
            tellSettings();
            break;
        case SDLK_p:
            setPausedByPlayer(!m_pausedByPlayer);
            break;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            if (!m_background) {
                if (m_recorder) m_recorder->back();
                m_director.queueBackKey();
            }
            break;
        case SDLK_F1:
            m_overlay.toggleHelp();
            break;
        case SDLK_F11:
            toggleFullscreen();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (k.keysym.mod & KMOD_ALT) toggleFullscreen();
            break;
        case SDLK_0:
        case SDLK_KP_0:
        case SDLK_HOME:
            m_tilt.layFlat();
            break;
        case SDLK_f:
            m_tilt.toggleFaceDown();
            break;
        case SDLK_h:
            if (!m_background && !m_overlay.isHelpVisible()) pressHint();
            break;
        default: {
            int dx = 0, dy = 0;
            if (numberPadTilt(k.keysym.sym, dx, dy)) m_tilt.tiltTowards(dx, dy);
            break;
        }
        }
    }

    // The controls sheet takes every key but the window's own: F1 or Escape
    // close it, the rest reach no stage. False for the keys it lets through.
    bool helpKey(const SDL_KeyboardEvent& k) {
        switch (k.keysym.sym) {
        case SDLK_F1:
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: m_overlay.toggleHelp(); return true;
        case SDLK_F11: return false;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return !(k.keysym.mod & KMOD_ALT);
        default: return true;
        }
    }

    // The settings panel likewise: S, F2 or Escape close it, P pauses.
    bool settingsKey(const SDL_KeyboardEvent& k) {
        switch (k.keysym.sym) {
        case SDLK_s:
        case SDLK_F2:
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            m_overlay.settings().close();
            tellSettings();
            return true;
        case SDLK_p:
            m_overlay.settings().close();
            return false;
        case SDLK_F11: return false;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return !(k.keysym.mod & KMOD_ALT);
        default: return true;
        }
    }

    void windowEvent(Uint8 event) {
        if (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event == SDL_WINDOWEVENT_RESIZED || event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED)
            m_redraw.invalidate();
        switch (event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: m_focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: m_minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: m_minimized = false; break;
        default: return;
        }
        updateBackground();
    }

    // Away while the window is hidden or unfocused, or the player paused: the stage clock stops.
    void updateBackground() {
        const bool away = m_minimized || !m_focused || m_pausedByPlayer;
        if (away == m_background) return;
        m_background = away;
        m_overlay.setPaused(away);
        velmora::AppDelegate* app = velmora::applicationDelegate();
        if (away) {
            // A finger held when the window goes away would never see its end.
            m_fingers.cancelHeld();
            queueFingers(m_fingers.takeEvents());
            if (m_recorder) m_recorder->background();
            if (app) app->applicationDidEnterBackground();
            m_store.flush();
        } else {
            if (m_recorder) m_recorder->foreground();
            if (app) app->applicationWillEnterForeground();
        }
        if (m_opt.verbose) std::fprintf(stderr, "velmora: %s\n", away ? "background" : "foreground");
    }

    // The same show-all fit as in a window: the drawable is read every frame.
    void toggleFullscreen() {
        m_mode.toggle();
        if (m_opt.verbose) std::fprintf(stderr, "velmora: %s\n", m_mode.isFullscreen() ? "fullscreen" : "window");
        m_logNextFit = m_opt.verbose;
    }

    const Options& m_opt;
    const DesktopTexts* m_texts;
    std::string m_language;
    GlWindow& m_window;
    WindowMode m_mode{m_window.window};
    platform::SqliteStore m_store;
    engine::FrameStepper m_stepper;
    std::string m_storePath;
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> m_recordBuf;  // owns the recording's descriptor
    std::ostream m_recordFile{nullptr};
    std::unique_ptr<SessionRecorder> m_recorder;
    AudioStarter m_audio;
    LaunchWatch m_launches;
    DesktopHost m_host;
    engine::Director m_director;  // after the services: destroyed before them
    Overlay m_overlay;
    VerboseEvents m_verboseEvents;
    platform::GlesRenderer m_renderer;
    engine::DrawList m_overlayList;
    RedrawCheck m_redraw;
    SubBufferPresent m_subBuffer;
    GlDriverPreload* m_driver = nullptr;
    bool m_backKept = false;  // the back buffer holds the frame last shown
    FingerInput m_fingers;
    DeviceTilt m_tilt;
    std::array<bool, 6> m_claimedButtons{};  // by SDL button: pressed on the hint, released there too
    std::vector<int64_t> m_claimedFingers;
    bool m_tiltDrag = false;  // the middle button is held
    bool m_vsync = false, m_quit = false, m_shownFirst = false;
    bool m_logNextFit = false;
    bool m_titleNoticeShown = false;
    bool m_pausedByPlayer = false;
    PlayerSettings m_settings;
    int m_loggedW = 0, m_loggedH = 0;
    bool m_focused = true, m_minimized = false, m_background = false;
    long m_frames = 0;
};

}  // namespace

int run(int argc, char** argv) {
    // A reader that leaves (the recording, stderr into a pipe) or a file grown
    // past its limit is a failed write, said and survived, never the end.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    Options opt;
    std::string error;
    if (!parseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "velmora: %s\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("velmora %s\n", VELMORA_VERSION);
        return 0;
    }
    // First of all: loading the GL driver is the longest wait before a window.
    const char* display = std::getenv("DISPLAY");
    GlDriverPreload driver(GlDriverPreload::wanted(display, std::getenv("SDL_VIDEODRIVER")) ? display : nullptr);
    const bool languageGiven = !opt.language.empty();
    if (!languageGiven)
        opt.language = languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    const std::string assetDir =
        opt.assetDir.empty() ? defaultAssetDir(VELMORA_DEFAULT_ASSETS, executablePath()) : opt.assetDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(assetDir, ec))
        std::fprintf(stderr, "velmora: no asset folder at %s; pictures show as placeholders (try --assets DIR)\n",
                     assetDir.c_str());
    const std::string storePath =
        opt.storePath.empty() ? defaultStorePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : opt.storePath;
    if (opt.verbose) std::fprintf(stderr, "velmora: assets %s, store %s\n", assetDir.c_str(), storePath.c_str());
    if (platform::SqliteStore::isUnusablePath(storePath)) {
        std::fprintf(stderr, "velmora: the save file %s is not a regular file (a folder?); give --store FILE\n",
                     storePath.c_str());
        return 2;
    }

    // What the first frame shows is decoded while SDL and the GL start.
    std::vector<std::string> firstPictures = {Overlay::kFontPage};
    if (opt.stage == 0) {
        const std::vector<std::string>& scene = velmora::firstScenePictures();
        firstPictures.insert(firstPictures.end(), scene.begin(), scene.end());
    }
    EarlyPictures early(assetDir, std::move(firstPictures));
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "velmora: no display (set DISPLAY or run under Xvfb): %s\n", SDL_GetError());
        return 1;
    }
    if (!hasRealDisplay()) {
        std::fprintf(stderr, "velmora: no display (set DISPLAY or run under Xvfb); SDL found only its '%s' driver\n",
                     SDL_GetCurrentVideoDriver());
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        GlWindow window;
        if (!openWindow(opt, window, error)) {
            std::fprintf(stderr, "velmora: %s\n", error.c_str());
            status = 1;
        } else {
            // Not sooner: SDL and the GL make many large blocks while they start,
            // which are cheaper from the heap than mapped one by one.
            returnLargeBlocksWhenFreed();
            App app(opt, languageGiven, window, assetDir, storePath);
            if (!app.start(error, early, driver)) {
                std::fprintf(stderr, "velmora: %s\n", error.c_str());
                status = 1;
            } else {
                if (!app.run()) status = 1;
            }
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace desktop

int main(int argc, char** argv) { return desktop::run(argc, argv); }
