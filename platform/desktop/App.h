// The game in its window: the services it runs on, its frame loop (App.cpp),
// what the mouse, fingers, keys and window do (AppInput.cpp), and the hint
// and settings panels over the stage (AppPanels.cpp).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <ext/stdio_filebuf.h>

#include "AudioStarter.h"
#include "FrontendHost.h"
#include "FrontendTexts.h"
#include "DeviceTilt.h"
#include "EarlyPictures.h"
#include "FingerInput.h"
#include "GlDriverPreload.h"
#include "GlWindow.h"
#include "HintController.h"
#include "HintFiles.h"
#include "Hints.h"
#include "Launch.h"
#include "MemoryUse.h"
#include "Options.h"
#include "Overlay.h"
#include "RedrawCheck.h"
#include "SessionRecorder.h"
#include "Settings.h"
#include "SubBufferPresent.h"
#include "VerboseEvents.h"
#include "WindowFit.h"
#include "WindowMode.h"
#include "engine/Director.h"
#include "engine/FrameStepper.h"
#include "platform/common/GlesRenderer.h"
#include "platform/common/SqliteStore.h"

namespace desktop {

// Seconds since the first call, on a clock that never goes back.
double secondsNow();

class App : private frontend::HostEffects, private frontend::HintProgram {
public:
    // `languageAsked`: --lang was given, and counts over the one chosen in the settings.
    App(const Options& opt, bool languageAsked, GlWindow& window, std::string assetDir, std::string storePath);
    ~App();
    bool start(std::string& error, EarlyPictures& early, GlDriverPreload& driver);

    // False when the shot asked for could not be written.
    bool run();

private:
    // --- HostEffects ---------------------------------------------------------------
    bool copyToClipboard(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
    bool openUrl(const std::string& url, std::string& error) override;
    void showDialog(const std::string& title, const std::string& message) override;
    void showNotice(const std::string& text) override { m_overlay.showNotice(text, secondsNow()); }
    void quit() override { m_quit = true; }
    double nowSeconds() override { return secondsNow(); }

    // --- frame -----------------------------------------------------------------------
    frontend::WindowFit windowFit() const;

    // Draws once more and reads the picture back before it is shown: the back
    // buffer is undefined after a swap.
    bool saveShot(const std::string& path);

    // A frame that would draw what the window already shows is neither drawn nor swapped.
    void present();

    // Where the back buffer keeps the last frame, only what changed is drawn
    // and shown; otherwise the whole frame is drawn and swapped. A new size
    // (or a first frame) is always swapped: the swap is what gives the back
    // buffer the window's new size. After a swap the back buffer may be
    // another one, so the next frame is drawn whole before parts are again.
    void showFrame(const frontend::WindowFit& wf);
    void buildOverlay();
    void draw(const frontend::WindowFit& wf);
    void pace(double& deadline);
    // The frames owed now (FrameStepper), each with its tilt sample (turned
    // by the arrow keys held when `keysTilt`) and its count in the recording.
    void runFrames(bool keysTilt);
    // How many frames may pass before one may change what shows: 1 when the
    // next may (or the window is still starting, a launch is watched, an
    // arrow key turns the tilt, pictures are still decoded ahead).
    int stillFrames();
    // On a still screen, sleeps until the frame that may change it (a second
    // at most), the overlay's next change or an event, then runs the frames
    // slept through. False, and nothing done, when the next frame is near.
    bool sleepWhileStill(double& deadline);
    // While away: the overlay's next change, a second at most.
    double awayUntil() const;
    // Returns at an event (left queued) or at `until` (secondsNow), whichever
    // comes first; where SDL cannot wait for events, at `until`.
    void waitForEvent(double until) const;
    static bool waitsForEvents();
    void updateTilt(bool keysTilt = true);

    // --- hints (HintProgram) ---------------------------------------------------------
    int playingStage(const void*& scene) override;
    // --verbose says each step shown and each close.
    void hintChanged(const frontend::Hints& hints, frontend::HintChange change) override;

    // The notice of the start-up is gone by the time the title shows: once more there.
    void showControlsNoticeOnTitle();

    // A sheet or panel over the stage: its presses, keys and tilts reach no stage.
    bool panelOpen() const { return m_overlay.isHelpVisible() || m_overlay.settings().isOpen(); }

    // A press on an open sheet, the hint button or its panel is the
    // overlay's: it reaches no stage, and nor does its release.
    bool overlayClaims(const engine::Vec2& framePx);

    // --- settings ----------------------------------------------------------------------
    void tellSettings();
    void tellSound();
    void settingsAction(frontend::SettingsPanel::Action a);

    // As a phone does when its language changes: the game starts again at the
    // title, every screen made afresh in the new language.
    void switchLanguage(const std::string& language);
    void resetProgress();
    void setPausedByPlayer(bool paused);
    bool startRecording(std::string& error);

    // Touches go to the game and, when recording, into the script in design points.
    void queueFingers(const std::vector<frontend::FingerEvent>& events);

    // --- input -----------------------------------------------------------------------
    void pollEvents();
    void handle(const SDL_Event& e, const frontend::WindowFit& wf);
    void key(const SDL_KeyboardEvent& k);

    // The controls sheet takes every key but the window's own: F1 or Escape
    // close it, the rest reach no stage. False for the keys it lets through.
    bool helpKey(const SDL_KeyboardEvent& k);

    // The settings panel likewise: S, F2 or Escape close it, P pauses.
    bool settingsKey(const SDL_KeyboardEvent& k);
    void windowEvent(Uint8 event);

    // Away while the window is hidden or unfocused, or the player paused: the stage clock stops.
    void updateBackground();

    // The same show-all fit as in a window: the drawable is read every frame.
    void toggleFullscreen();

    const Options& m_opt;
    const frontend::FrontendTexts* m_texts;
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
    frontend::FrontendHost m_host;
    engine::Director m_director;  // after the services: destroyed before them
    frontend::Overlay m_overlay;
    frontend::AssetHintFiles m_hintFiles;
    frontend::HintController m_hints;
    VerboseEvents m_verboseEvents;
    platform::GlesRenderer m_renderer;
    engine::DrawList m_overlayList;
    frontend::RedrawCheck m_redraw;
    SubBufferPresent m_subBuffer;
    GlDriverPreload* m_driver = nullptr;
    bool m_backKept = false;  // the back buffer holds the frame last shown
    frontend::FingerInput m_fingers;
    frontend::DeviceTilt m_tilt;
    frontend::ClaimedPresses m_claims;  // SDL buttons, and fingers with their device folded in
    bool m_tiltDrag = false;  // the middle button is held
    bool m_vsync = false, m_quit = false, m_shownFirst = false;
    bool m_waitsForEvents = false;  // SDL waits without polling: a still screen may sleep
    FreedMemory m_freed;
    bool m_logNextFit = false;
    bool m_titleNoticeShown = false;
    bool m_pausedByPlayer = false;
    frontend::PlayerSettings m_settings;
    int m_loggedW = 0, m_loggedH = 0;
    bool m_focused = true, m_minimized = false, m_background = false;
    long m_frames = 0;
};

}  // namespace desktop
