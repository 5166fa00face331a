// Runs the frame loop: input, actions, scheduled steps, transitions, drawing.
// One per process; tests make their own. It owns the running scene and keeps a
// replaced scene (and every removed node) alive until the frame has ended, so
// a callback may replace the scene it lives in.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Action.h"
#include "DrawList.h"
#include "Scene.h"
#include "Services.h"
#include "Texture.h"
#include "Touch.h"

namespace engine {

class Layer;
class Menu;
struct BitmapFont;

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
    Size designSize() const { return m_designSize; }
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
    const DrawList& drawList() const { return m_drawList; }
    uint64_t frameCount() const { return m_frames; }
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // Stopping the animation loop stops frames altogether (the platform asks).
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; m_firstFrameAfterResume = true; }
    bool isAnimating() const { return m_animating; }
    // Real-time platforms: dt 0 on the first frame after start or resume, and a
    // stall above 0.2 s counts as 1/60 s.
    float pacedDelta(float measuredSeconds);
    // Depth test: accepted and ignored.
    void setDepthTest(bool) {}

    // --- input (queued, delivered at the start of the next frame) ------------------
    void queueTouches(TouchPhase phase, std::vector<RawTouch> touches);
    void queueBackKey();
    void setAcceleration(const Acceleration& a) { m_accel = a; }
    // Called after each delivered input event (the replay log reads state then).
    void setAfterEventHook(std::function<void()> hook) { m_afterEvent = std::move(hook); }

    // --- services ---------------------------------------------------------------------
    TextureCache& textures() { return m_textures; }
    // Decodes every picture of the asset folder (font pages included) on
    // worker threads, ahead of the scenes that will want them.
    void preloadPictures();
    // Workers for preloadPictures (2 unless set); 0 where there are no threads
    // to be had (pictures are then decoded when first asked for, as ever).
    void setPreloadWorkers(unsigned n) { m_preloadWorkers = n; }
    const BitmapFont* font(const std::string& file);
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

    // --- engine internals used by nodes -------------------------------------------------
    void addAction(Node* target, ActionPtr action);
    void removeActions(Node* target);
    size_t actionCount(Node* target) const;
    StepId addStep(Node* target, std::function<void(float)> step, float interval, bool once);
    void removeStep(StepId id);
    void removeSteps(Node* target);
    void registerLayer(Layer* layer);
    void unregisterLayer(Layer* layer);
    void registerMenu(Menu* menu);
    void unregisterMenu(Menu* menu);
    void retire(std::unique_ptr<Node> node) { m_graveyard.push_back(std::move(node)); }

private:
    struct ActionEntry {
        Node* target;
        ActionPtr action;
        bool started = false;
        bool alive = true;
    };
    struct StepEntry {
        StepId id;
        Node* target;
        std::function<void(float)> fn;
        float interval;
        float elapsed = 0;
        bool once;
        bool alive = true;
    };
    struct Transition;
    struct InputEvent {
        enum Kind { Touches, Back } kind;
        TouchPhase phase;
        std::vector<RawTouch> touches;
    };
    struct Handler {
        Layer* layer = nullptr;
        Menu* menu = nullptr;
        bool alive = true;
    };

    void startPendingScene();
    void deliver(const InputEvent& e);
    void deliverTouches(TouchPhase phase, const std::vector<RawTouch>& raw);
    void stepActions(float dt);
    void stepSteps(float dt);
    void stepTransition(float dt);
    void buildDrawList();
    void compact();
    void setRunning(std::unique_ptr<Scene> scene);
    bool inRunningScene(const Node* node) const;

    Size m_frameSize{640, 1136};
    bool m_hasView = false;
    Size m_designSize{320, 480};
    float m_fitScale = 1;
    Vec2 m_fitOffset;

    std::unique_ptr<Scene> m_running;
    std::unique_ptr<Scene> m_pending;
    float m_pendingFade = -1;  // < 0: no fade
    std::unique_ptr<Transition> m_transition;

    // Actions and steps run in the order they were added, across all nodes;
    // each node's own entries are indexed as well, so that removing a node (or
    // a scene of thousands) costs its own entries only.
    std::vector<std::unique_ptr<ActionEntry>> m_actions;
    std::unordered_map<const Node*, std::vector<ActionEntry*>> m_actionsOf;
    std::vector<std::unique_ptr<StepEntry>> m_steps;
    std::unordered_map<const Node*, std::vector<StepEntry*>> m_stepsOf;
    StepId m_nextStep = 1;
    std::vector<Handler> m_handlers;  // menus first, then layers, each in order of registration
    std::map<int, Handler> m_claims;  // touch id -> single handler that claimed it
    std::map<int, Vec2> m_touchStart, m_touchLast;
    std::deque<InputEvent> m_input;
    Acceleration m_accel;
    std::function<void()> m_afterEvent;

    TextureCache m_textures;
    std::map<std::string, std::unique_ptr<BitmapFont>> m_fonts;
    AudioPlayer* m_audio = nullptr;
    SettingsStore* m_store = nullptr;
    Host* m_host = nullptr;
    EventSink* m_sink = nullptr;
    std::string m_language = "en";

    DrawList m_drawList;
    std::vector<std::unique_ptr<Node>> m_graveyard;
    std::vector<std::unique_ptr<Scene>> m_oldScenes;
    uint64_t m_frames = 0;
    unsigned m_preloadWorkers = 2;
    bool m_paused = false, m_animating = true, m_firstFrameAfterResume = true;
    Director* m_previous = nullptr;
};

}  // namespace engine
