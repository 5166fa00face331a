// Runs the frame loop: input, actions, scheduled steps, transitions, drawing.
// One per process; tests make their own. It holds the view, the scenes and the
// frame; the scheduler and the touch dispatch are its runtime's, which the
// scenes it is given join, and every node added to them. It keeps a replaced scene (and every removed
// node) alive until the frame has ended, so a callback may replace the scene it
// lives in.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DrawList.h"
#include "FrameStepper.h"
#include "Runtime.h"
#include "Scene.h"
#include "Services.h"
#include "Touch.h"

namespace engine {

// One input event as a platform delivers it: touch positions in screen pixels
// (origin top-left, y down).
struct RawTouch {
    int id;
    float xPx, yPx;
};

class Director {
public:
    explicit Director(std::string assetRoot = "assets");
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The director of this process (the most recently constructed live one).
    static Director* current();

    // --- view and fit -------------------------------------------------------
    void setFrameSize(Size pixels) { m_frameSize = pixels; m_hasView = true; }
    bool hasView() const { return m_hasView; }
    Size frameSize() const { return m_frameSize; }
    // Show-all: one factor s = min(w / dw, h / dh), the design area centred.
    void setDesignResolution(Size points);
    Size designSize() const { return m_runtime.designSize; }
    float fitScale() const { return m_fitScale; }
    Vec2 fitOffsetPx() const { return m_fitOffset; }  // bottom-left of the design area, y up
    Vec2 screenToDesign(float xPx, float yPx) const;
    Vec2 designToScreen(Vec2 p) const;  // pixels, origin top-left

    // --- scenes ----------------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    // Swaps at the start of the next frame. A request made during a transition
    // waits for it to end.
    void replaceScene(std::unique_ptr<Scene> scene);
    // Old scene under a black cover fading in over d/2, then the new scene under
    // the cover fading out over d/2. The new scene enters when the fade begins.
    void replaceSceneWithFade(std::unique_ptr<Scene> scene, float seconds);
    Scene* runningScene() const { return m_running.get(); }
    bool isInTransition() const { return m_transition != nullptr; }

    // --- frame ---------------------------------------------------------------------
    // One frame of dt seconds: input, actions, steps, transition, draw list.
    void mainLoop(float dt);
    // The real-time platforms' frame: the whole steps of 1/60 s that `stepper`
    // owes a picture shown at `seconds`, while the animation runs. `beforeStep`
    // runs before each (a tilt sample), `afterStep` after each (a recorder).
    void runSteps(FrameStepper& stepper, double seconds, const std::function<void()>& beforeStep = {},
                  const std::function<void()>& afterStep = {});
    // How many frames of 1/60 s may pass before one changes what shows or
    // runs game code: 1 when the next one may (an action or a fade runs, a
    // scene or input waits, a step other than a clock is due, the scene reads
    // the tilt); else the frame in which an interval step is due, or `most`.
    // A platform with nothing else to show may sleep until that frame is owed
    // and run every frame of the sleep on waking (FrameStepper::planSleep).
    int framesUntilBusy(int most) const;
    const DrawList& drawList() const { return m_drawList; }
    uint64_t frameCount() const { return m_frames; }
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // Stopping the animation loop stops frames altogether (the platform asks).
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Depth test: accepted and ignored.
    void setDepthTest(bool) {}

    // --- input (queued, delivered at the start of the next frame) ------------------
    void queueTouches(TouchPhase phase, std::vector<RawTouch> touches);
    void queueBackKey();
    void setAcceleration(const Acceleration& a) { m_accel = a; }
    // Called after each delivered input event (the replay log reads state then).
    void setAfterEventHook(std::function<void()> hook) { m_afterEvent = std::move(hook); }

    // --- services ---------------------------------------------------------------------
    TextureCache& textures() { return m_runtime.textures; }
    Scheduler& scheduler() { return m_runtime.scheduler; }
    TouchDispatch& touchDispatch() { return m_runtime.dispatch; }
    // Decodes the pictures of the asset folder (font pages included) that
    // `wanted` takes (all without it) on worker threads, ahead of the scenes
    // that will want them; of the others only the headers are read. From then
    // on the cache has those workers: a picture asked for before it is
    // decoded comes at its size at once and is decoded on them before it is
    // first drawn (see TextureCache).
    void preloadPictures(const std::function<bool(const std::string&)>& wanted = {});
    // Workers for preloadPictures (2 unless set); 0 where there are no threads
    // to be had (pictures are then decoded when first asked for, as ever).
    void setPreloadWorkers(unsigned n) { m_preloadWorkers = n; }
    void setAudio(AudioPlayer* a) { m_audio = a; }
    void setStore(SettingsStore* s) { m_store = s; }
    void setHost(Host* h) { m_host = h; }
    void setEventSink(EventSink* e) { m_sink = e; }
    AudioPlayer* audio() const { return m_audio; }
    SettingsStore* store() const { return m_store; }
    Host* host() const { return m_host; }
    void event(const std::string& line) { if (m_sink) m_sink->event(line); }
    void setLanguage(std::string code) { m_language = std::move(code); }
    const std::string& language() const { return m_language; }

private:
    struct Transition;
    struct InputEvent {
        enum Kind { Touches, Back } kind;
        TouchPhase phase;
        std::vector<RawTouch> touches;
    };

    void startPendingScene();
    void deliver(const InputEvent& e);
    void stepTransition(float dt);
    void buildDrawList();
    void compact();
    void setRunning(std::unique_ptr<Scene> scene);

    Runtime m_runtime;  // first: the scenes and nodes below die before it
    Size m_frameSize{640, 1136};
    bool m_hasView = false;
    float m_fitScale = 1;
    Vec2 m_fitOffset;

    std::unique_ptr<Scene> m_running;
    std::unique_ptr<Scene> m_pending;
    float m_pendingFade = -1;  // < 0: no fade
    std::unique_ptr<Transition> m_transition;

    std::deque<InputEvent> m_input;
    Acceleration m_accel;
    std::function<void()> m_afterEvent;

    AudioPlayer* m_audio = nullptr;
    SettingsStore* m_store = nullptr;
    Host* m_host = nullptr;
    EventSink* m_sink = nullptr;
    std::string m_language = "en";

    DrawList m_drawList;
    std::vector<std::unique_ptr<Scene>> m_oldScenes;
    uint64_t m_frames = 0;
    unsigned m_preloadWorkers = 2;
    bool m_paused = false, m_animating = true;
    Director* m_previous = nullptr;
};

}  // namespace engine
