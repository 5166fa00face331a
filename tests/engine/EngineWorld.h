// The small world the engine's tests run in: a director with a 640 x 960
// view of the 320 x 480 design, an event log, and a layer that writes down
// what reaches it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace enginetest {

using namespace engine;

// Length of one test frame in seconds: with this step, 6 frames make 0.1 s and 60 make one second.
constexpr float kDt = 1.0f / 60.0f;

// Keeps the events the director sends to its sink, in the order they arrive.
struct Recorder : EventSink {
    std::vector<std::string> lines;
    void event(const std::string& l) override { lines.push_back(l); }
};

// A layer that writes down what reaches it.
class ProbeLayer : public Layer {
public:
    // The log is borrowed and must outlive the layer, because even onExit writes to it. The claim
    // flag is what touchBegan answers.
    explicit ProbeLayer(std::vector<std::string>* log, std::string name, bool claim = true)
        : m_log(log), m_name(std::move(name)), m_claim(claim) {}
    // Logs before answering, so a touch the layer refuses still leaves its "began" line.
    bool touchBegan(const Touch& t) override {
        add("began " + std::to_string(t.id()));
        return m_claim;
    }
    void touchMoved(const Touch& t) override { add("moved " + std::to_string(t.id())); }
    void touchEnded(const Touch& t) override { add("ended " + std::to_string(t.id())); }
    void touchCancelled(const Touch& t) override { add("cancelled " + std::to_string(t.id())); }
    void touchesBegan(const TouchSet& s) override { add("set began " + std::to_string(s.size())); }
    void touchesMoved(const TouchSet& s) override { add("set moved " + std::to_string(s.size())); }
    void touchesEnded(const TouchSet& s) override { add("set ended " + std::to_string(s.size())); }
    void backKeyPressed() override { add("back"); }
    void accelerated(const Acceleration& a) override { add("accel " + std::to_string(a.x)); }
    void onEnter() override {
        Layer::onEnter();
        add("enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        add("finished");
    }
    // Logs before the base class runs, the reverse of onEnter, so "exit" is written while the
    // layer is still entered.
    void onExit() override {
        add("exit");
        Layer::onExit();
    }

private:
    void add(const std::string& s) { m_log->push_back(m_name + " " + s); }
    std::vector<std::string>* m_log;
    std::string m_name;
    bool m_claim;
};

struct World {
    // Declared first, destroyed last: the director's scenes still log on exit.
    Recorder sink;
    std::vector<std::string> log;
    Director director{"/nonexistent"};
    World() {
        director.setFrameSize({640, 960});
        director.setDesignResolution({320, 480});
        director.setEventSink(&sink);
    }
    // Sets the mode before enabling touch, because enabling fixes it and a later change is
    // ignored. The director takes the scene, so the returned pointer is only borrowed. Entering
    // may already have written to the log, so tests clear it before comparing.
    ProbeLayer* run(const std::string& name, TouchMode mode = TouchMode::Single, bool claim = true) {
        auto scene = Scene::create(name);
        auto* layer = scene->addChild(std::make_unique<ProbeLayer>(&log, name, claim));
        layer->setTouchMode(mode);
        layer->setTouchEnabled(true);
        director.runWithScene(std::move(scene));
        return layer;
    }
    // Takes points in design units and queues them as the frame pixels the director expects. The
    // scale is 2 and pixel y runs downwards, so design (10, 10) becomes pixel (20, 940). Layers
    // hear of it only once frames() runs the main loop.
    void touch(TouchPhase phase, std::vector<std::pair<int, Vec2>> points) {
        std::vector<RawTouch> raw;
        for (auto& [id, p] : points) {
            const Vec2 px = director.designToScreen(p);
            raw.push_back({id, px.x, px.y});
        }
        director.queueTouches(phase, raw);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director.mainLoop(kDt);
    }
};

}  // namespace enginetest
