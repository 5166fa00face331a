#include "App.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "platform/common/PngWriter.h"

namespace desktop {

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
constexpr int kBackgroundPollMs = 50;
// A still screen wakes at least this often (frames of 1/60 s): the frames it
// slept through are run on waking, and a tap must not wait for many.
constexpr int kMostStillFrames = 60;
constexpr double kMostAwaySeconds = 1.0;

}  // namespace

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

App::App(const Options& opt, bool languageAsked, GlWindow& window, std::string assetDir, std::string storePath)
    : m_opt(opt),
      m_texts(&frontend::FrontendTexts::of(opt.language)),
      m_window(window),
      m_store(storePath),
      m_storePath(std::move(storePath)),
      m_audio(assetDir, opt.verbose),
      m_host(*this, opt.verbose, std::cerr),
      m_director(assetDir),
      m_overlay(m_director, *m_texts),
      m_hintFiles(m_director.textures(), std::cerr),
      m_hints(m_overlay, m_hintFiles, *this, std::cerr),
      m_verboseEvents(m_director, m_audio) {
    m_settings = frontend::PlayerSettings::load(m_store);
    m_language = languageAsked || m_settings.language.empty() ? opt.language : m_settings.language;
    m_texts = &frontend::FrontendTexts::of(m_language);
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
    m_hints.loadBook();
}

App::~App() {
    m_store.setWriteFailureHook({});  // the overlay goes first
    // The host shows notices on the overlay, which goes before the director
    // and its scenes: a scene that calls the host while torn down finds none.
    m_director.setHost(nullptr);
    m_director.setEventSink(nullptr);
}

bool App::start(std::string& error, EarlyPictures& early, GlDriverPreload& driver) {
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
    m_waitsForEvents = waitsForEvents();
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

bool App::run() {
    double deadline = secondsNow();
    while (!m_quit && !(m_opt.frames >= 0 && m_frames >= m_opt.frames)) {
        pollEvents();
        for (const LaunchWatch::Failure& f : m_launches.failures(secondsNow())) m_host.browserFailed(f.what, f.why);
        if (m_quit) break;
        if (m_background || !m_director.isAnimating()) {
            // No frames while away; keep the window's picture and keep listening.
            present();
            waitForEvent(awayUntil());
            m_stepper.reset();
            deadline = secondsNow();
            continue;
        }
        // Whole steps of 1/60 s, as on the phone and in the replay tool, so a
        // recorded session plays back frame for frame.
        runFrames(true);
        m_hints.followStage();
        showControlsNoticeOnTitle();
        // The first frame waits for no picture it does not show.
        if (m_shownFirst) {
            m_renderer.uploadPreloaded(m_director.textures(), platform::GlesRenderer::kUploadBudget);
            m_freed.returnAfter(m_director.textures().lettings());  // a left stage's GL copies are gone by now
        }
        present();
        if (!sleepWhileStill(deadline)) pace(deadline);
    }
    m_store.flush();
    if (m_recorder) m_recorder->finish();
    return m_opt.shotPath.empty() || saveShot(m_opt.shotPath);
}

void App::runFrames(bool keysTilt) {
    const uint64_t before = m_director.frameCount();
    m_director.runSteps(m_stepper, secondsNow(), [this, keysTilt] { updateTilt(keysTilt); }, [this] {
        if (m_recorder) m_recorder->frame();
    });
    m_frames += static_cast<long>(m_director.frameCount() - before);
}

int App::stillFrames() {
    if (!m_waitsForEvents) return 1;
    int most = kMostStillFrames;
    if (m_opt.frames >= 0) most = static_cast<int>(std::min<long>(most, m_opt.frames - m_frames));
    if (most <= 1 || !m_shownFirst || m_launches.watching() > 0) return 1;
    if (!panelOpen()) {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        if (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_DOWN])
            return 1;
    }
    if (m_director.textures().hasPreloadWork()) return 1;
    return m_director.framesUntilBusy(most);
}

bool App::sleepWhileStill(double& deadline) {
    const int frames = stillFrames();
    if (frames <= 1) return false;
    const double now = secondsNow();
    const double until = std::min(m_stepper.dueAt(frames), m_overlay.nextChange(now));
    if (!(until - now > kFramePeriod)) return false;
    m_stepper.planSleep(until);
    waitForEvent(until);
    // The frames slept through first, as they would have run awake: the
    // input that woke us then lands on the frame it would have reached.
    // No key was held (that keeps us awake), so none turns the tilt now.
    runFrames(false);
    deadline = m_stepper.dueAt(1) - kFramePeriod;  // pace() waits for the next one owed
    return true;
}

double App::awayUntil() const {
    const double now = secondsNow();
    // A launch's failure comes down a pipe, which is looked at between waits.
    if (!m_waitsForEvents || m_launches.watching() > 0) return now + kBackgroundPollMs / 1000.0;
    return std::min(now + kMostAwaySeconds, m_overlay.nextChange(now));
}

bool App::waitsForEvents() {
    // SDL 2 waits on the connection of these; on other video drivers its
    // wait polls every millisecond, which is worse than a frame's sleep.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

void App::waitForEvent(double until) const {
    const double left = until - secondsNow();
    if (!(left > 0)) return;
    if (!m_waitsForEvents) {
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
        return;
    }
    // The event stays queued for pollEvents. SDL waits on the window system's
    // connection without polling as long as no joystick or sensor is open.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(left, kMostAwaySeconds) * 1000)));
}

bool App::openUrl(const std::string& url, std::string& error) {
    return m_launches.launch(url, {"xdg-open", url}, secondsNow(), error);
}

void App::showDialog(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), m_window.window) != 0)
        std::fprintf(stderr, "velmora: %s: %s\n", title.c_str(), message.c_str());
}

frontend::WindowFit App::windowFit() const {
    frontend::WindowFit f;
    SDL_GetWindowSize(m_window.window, &f.windowW, &f.windowH);
    SDL_GL_GetDrawableSize(m_window.window, &f.drawableW, &f.drawableH);
    f.framePx = m_director.frameSize();
    return f;
}

bool App::saveShot(const std::string& path) {
    const frontend::WindowFit wf = windowFit();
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

void App::present() {
    const frontend::WindowFit wf = windowFit();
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
        // Pictures from now on go up off the frames.
        m_renderer.setLoader(openLoader(m_window));
        if (m_opt.verbose && m_renderer.hasLoader()) std::fprintf(stderr, "velmora: pictures go up on a thread of their own\n");
    }
    m_shownFirst = true;
    m_renderer.warmUpNext();  // what the first frame did without, a piece a frame; nothing once done
}

void App::showFrame(const frontend::WindowFit& wf) {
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

void App::buildOverlay() {
    const engine::Acceleration g = m_tilt.gravity();
    m_overlay.build(m_overlayList, m_fingers.pinned(), m_tilt.isFlat() ? nullptr : &g, secondsNow());
}

void App::draw(const frontend::WindowFit& wf) {
    const platform::ViewFit fit =
        platform::ViewFit::of(m_director).placedIn(m_director.frameSize(), wf.drawableW, wf.drawableH);
    m_renderer.drawFrame(m_director.drawList(), fit, wf.drawableW, wf.drawableH);
    m_renderer.drawOver(m_overlayList, fit, wf.drawableW, wf.drawableH);
}

void App::pace(double& deadline) {
    deadline += kFramePeriod;
    const double now = secondsNow();
    if (now > deadline + kFramePeriod) deadline = now;  // fell behind: do not rush to catch up
    // With working vsync the swap already waited; sleep only when it clearly did not.
    const double slack = m_vsync ? 0.002 : 0.0;
    if (deadline - now > slack) std::this_thread::sleep_for(std::chrono::duration<double>(deadline - now));
}

void App::updateTilt(bool keysTilt) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (keysTilt && !panelOpen())
        m_tilt.turnByKeys(keys[SDL_SCANCODE_RIGHT] - keys[SDL_SCANCODE_LEFT],
                          keys[SDL_SCANCODE_UP] - keys[SDL_SCANCODE_DOWN]);
    m_director.setAcceleration(m_tilt.gravity());
    if (m_recorder) m_recorder->accel(m_tilt.gravity());
}

bool App::startRecording(std::string& error) {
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

}  // namespace desktop
