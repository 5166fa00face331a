#include "Session.h"

#include <cstdio>
#include <iostream>

#include "app/AppDelegate.h"
#include "engine/MemoryStore.h"
#include "engine/Scene.h"
#include "platform/common/SqliteStore.h"
#include "stage/GameSceneDefault.h"

#ifndef VELMORA_DEFAULT_ASSETS
#define VELMORA_DEFAULT_ASSETS "assets"
#endif

namespace headless {

namespace {
// %g keeps six significant digits and drops trailing zeros: 480.0 prints as 480, where
// std::to_string would give 480.000000.
std::string formatG(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string stripOgg(const std::string& file) {
    const std::string ext = ".ogg";
    return file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0
               ? file.substr(0, file.size() - ext.size())
               : file;
}
}  // namespace

// Escapes quotes and backslashes, so a"b becomes "a\"b". Other characters, line breaks included,
// pass through unchanged.
std::string quoteText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

class Session::Sink : public engine::EventSink {
public:
    explicit Sink(Session& s) : m_s(s) {}
    void event(const std::string& line) override { m_s.record(line); }

private:
    Session& m_s;
};

class Session::Audio : public engine::AudioPlayer {
public:
    explicit Audio(Session& s) : m_s(s) {}
    void preload(const std::string&) override {}
    void play(const std::string& file, bool loop) override { m_s.record((loop ? "loop " : "sound ") + stripOgg(file)); }
    void stopAll() override { m_s.record("stopsounds"); }

private:
    Session& m_s;
};

// Records only: never quits, opens a page or shows a dialog.
class Session::Host : public engine::Host {
public:
    explicit Host(Session& s) : m_s(s) {}
    void call(std::string_view method) override { m_s.record("host " + std::string(method)); }
    // A missing text is logged as a bare null, which keeps it apart from an empty one ("") and
    // from the word itself ("null").
    void callWithText(std::string_view method, const std::optional<std::string>& text) override {
        m_s.record("host " + std::string(method) + " " + (text ? quoteText(*text) : "null"));
    }
    void messageBox(const std::string& message, const std::string& title) override {
        if (title == "command") m_s.record("command " + message);
        else m_s.record("dialog " + quoteText(title) + " " + quoteText(message));
    }

private:
    Session& m_s;
};

Session::Session(SessionOptions options) : m_options(std::move(options)) {
    if (m_options.assetRoot.empty()) m_options.assetRoot = VELMORA_DEFAULT_ASSETS;
    m_director = std::make_unique<engine::Director>(m_options.assetRoot);
    // Nothing here uploads ahead, and a picture is the same decoded early or late:
    // decoding the whole folder on threads for every run would only cost time.
    m_director->setPreloadWorkers(0);
    m_sink = std::make_unique<Sink>(*this);
    m_audio = std::make_unique<Audio>(*this);
    m_host = std::make_unique<Host>(*this);
    if (m_options.storePath.empty()) m_store = std::make_unique<engine::MemoryStore>();
    else m_store = std::make_unique<platform::SqliteStore>(m_options.storePath);
    // The director gets plain pointers to objects the session owns, so they have to outlive it;
    // the destructor sees to that order.
    m_director->setEventSink(m_sink.get());
    m_director->setAudio(m_audio.get());
    m_director->setHost(m_host.get());
    m_director->setStore(m_store.get());
    m_director->setLanguage(m_options.language);
    m_director->setAfterEventHook([this] { checkState(); });
}

Session::~Session() {
    m_director.reset();  // scenes go before the services they speak to
    if (m_store) m_store->flush();
}

void Session::record(const std::string& event) {
    // m_director is null while the destructor tears it down, because unique_ptr::reset clears the
    // pointer before deleting. Events logged by then carry frame 0.
    std::string line = std::to_string(m_director ? m_director->frameCount() : 0) + " " + event;
    if (m_options.echo) std::cout << line << '\n';
    m_log.push_back(std::move(line));
}

// Empty when there is no running scene or its main layer is not the stage layer.
std::optional<int> Session::stageState() const {
    engine::Scene* s = m_director->runningScene();
    auto* stage = s ? dynamic_cast<velmora::GameSceneDefault*>(s->mainLayer()) : nullptr;
    if (!stage) return std::nullopt;
    return stage->stageState;
}

std::string Session::runningSceneName() const {
    engine::Scene* s = m_director->runningScene();
    return s ? s->name() : "";
}

// Logs changes, not every look, so calling it often is harmless. The last value is overwritten
// even outside a stage: the states 1, 1, none, 1 log "state 1" again on the return.
void Session::checkState() {
    const std::optional<int> now = stageState();
    if (now && now != m_lastState) record("state " + std::to_string(*now));
    m_lastState = now;
}

void Session::launch() {
    velmora::rendererInit(*m_director, m_options.screenWidth, m_options.screenHeight);
    checkState();
}

void Session::launchStage(int stage) {
    velmora::rendererInitIntoStage(*m_director, m_options.screenWidth, m_options.screenHeight, stage);
    checkState();
}

// isAnimating() is asked before every frame, so a frame that sends the game to the background ends
// the run early. In that case, and for n = 0, m_queued stays as it was.
void Session::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // In the background the device delivers no frames at all.
        if (!m_director->isAnimating()) return;
        if (m_beforeFrame) m_beforeFrame();
        m_director->mainLoop(kFrameSeconds);
        if (m_afterFrame) m_afterFrame();
        m_queued = false;
        checkState();
    }
}

// Takes design coordinates and queues screen ones. The design position of each finger still down
// is kept in m_fingers, because cancel() is given nothing but IDs.
void Session::queue(engine::TouchPhase phase, const std::vector<Finger>& fingers) {
    std::vector<engine::RawTouch> raw;
    for (const Finger& f : fingers) {
        const engine::Vec2 px = m_director->designToScreen({f.x, f.y});
        raw.push_back({f.id, px.x, px.y});
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) m_fingers.erase(f.id);
        else m_fingers[f.id] = {f.x, f.y};
    }
    m_director->queueTouches(phase, std::move(raw));
    m_queued = true;
}

void Session::down(std::vector<Finger> f) { queue(engine::TouchPhase::Began, f); }
void Session::move(std::vector<Finger> f) { queue(engine::TouchPhase::Moved, f); }
void Session::up(std::vector<Finger> f) { queue(engine::TouchPhase::Ended, f); }

void Session::cancel(std::vector<int> ids) {
    std::vector<Finger> f;
    for (int id : ids) {
        auto it = m_fingers.find(id);
        // An ID that is not down still gets its cancel, at a default point.
        const engine::Vec2 p = it == m_fingers.end() ? engine::Vec2{} : it->second;
        f.push_back({id, p.x, p.y});
    }
    queue(engine::TouchPhase::Cancelled, f);
}

void Session::tap(float x, float y) {
    down({{0, x, y}});
    up({{0, x, y}});
}

// One frame runs before each move. From x = 0 to 100 in 4 steps, the moves go to 25, 50, 75 and
// 100 over four frames; the last move and the up are left queued for the next frame. With 0 steps
// the loop, and so the division, is skipped.
void Session::drag(float x1, float y1, float x2, float y2, int steps) {
    down({{0, x1, y1}});
    for (int k = 1; k <= steps; ++k) {
        frames(1);
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        move({{0, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t}});
    }
    up({{0, x2, y2}});
}

void Session::accel(double x, double y, double z) { m_director->setAcceleration({x, y, z}); }

void Session::back() {
    m_director->queueBackKey();
    m_queued = true;
}

void Session::background() {
    if (auto* app = velmora::applicationDelegate()) app->applicationDidEnterBackground();
}

void Session::foreground() {
    if (auto* app = velmora::applicationDelegate()) app->applicationWillEnterForeground();
}

void Session::runQueuedInput() {
    if (m_queued) frames(1);
}

std::string Session::describeNode(int tag) const {
    engine::Scene* s = m_director->runningScene();
    engine::Node* layer = s ? s->mainLayer() : nullptr;
    engine::Node* n = layer ? layer->getChildByTag(tag) : nullptr;
    if (!n) return "node " + std::to_string(tag) + " none";
    return "node " + std::to_string(tag) + " x=" + formatG(n->position().x) + " y=" + formatG(n->position().y) +
           " sx=" + formatG(n->scaleX()) + " sy=" + formatG(n->scaleY()) + " rot=" + formatG(n->rotation()) +
           " opacity=" + std::to_string(n->opacity()) + " visible=" + (n->isVisible() ? "1" : "0");
}

// Cuts the frame number off at the first space: "12 sound hit" becomes "sound hit". A start at or
// past the end of the log gives an empty list.
std::vector<std::string> Session::eventsSince(size_t from) const {
    std::vector<std::string> out;
    for (size_t i = from; i < m_log.size(); ++i) {
        const std::string& l = m_log[i];
        const size_t sp = l.find(' ');
        out.push_back(sp == std::string::npos ? l : l.substr(sp + 1));
    }
    return out;
}

// Compares the whole event, so "state 3" does not match a logged "state 30".
bool Session::logged(const std::string& event) const {
    for (const std::string& e : eventsSince(0))
        if (e == event) return true;
    return false;
}

}  // namespace headless
