// The headless backend: the real game on a deterministic clock (exactly 1/60 s
// a frame), with scripted input, a recording audio player and host, and an
// in-memory or file store. Everything the game does is logged one event a
// line, prefixed with the frame number: the replay tool prints this log and
// the scenario tests read it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"

namespace headless {

struct SessionOptions {
    std::string assetRoot;           // empty: the build's assets folder
    std::string storePath;           // empty: a new in-memory store
    std::string language = "en";
    int screenWidth = 640, screenHeight = 1136;
    bool echo = false;               // also print each log line to stdout as it happens
};

class Session {
public:
    explicit Session(SessionOptions options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Start-up: the loading scene, or the stage dispatch with `stage`.
    void launch();
    void launchStage(int stage);

    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    void frames(int n);
    // Called around each frame's mainLoop (benchmarks time frames with it).
    void setFrameHooks(std::function<void()> before, std::function<void()> after) {
        m_beforeFrame = std::move(before);
        m_afterFrame = std::move(after);
    }
    void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Input is queued and delivered at the start of the next frame.
    struct Finger {
        int id;
        float x, y;  // design points
    };
    void down(std::vector<Finger> fingers);
    void move(std::vector<Finger> fingers);
    void up(std::vector<Finger> fingers);
    void cancel(std::vector<int> ids);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, int steps);
    void accel(double x, double y, double z);
    void back();
    void background();
    void foreground();
    void runQueuedInput();  // one frame if anything is still queued

    // The running scene's layer's child with that tag, as the log's node line.
    std::string describeNode(int tag) const;
    void show(int tag) { record(describeNode(tag)); }
    void note(const std::string& event) { record(event); }

    engine::Director& director() { return *m_director; }
    engine::SettingsStore& store() { return *m_store; }
    // The running stage's stageState, or nothing when no stage is running.
    std::optional<int> stageState() const;
    std::string runningSceneName() const;

    const std::vector<std::string>& log() const { return m_log; }
    // The events (without frame numbers) logged since `from`.
    std::vector<std::string> eventsSince(size_t from) const;
    bool logged(const std::string& event) const;
    void clearLog() { m_log.clear(); }

private:
    class Sink;
    class Audio;
    class Host;
    void record(const std::string& event);
    void checkState();
    void queue(engine::TouchPhase phase, const std::vector<Finger>& fingers);

    SessionOptions m_options;
    std::unique_ptr<engine::Director> m_director;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<engine::SettingsStore> m_store;
    std::vector<std::string> m_log;
    std::map<int, engine::Vec2> m_fingers;  // last place of each finger that is down
    std::optional<int> m_lastState;
    bool m_queued = false;
    std::function<void()> m_beforeFrame, m_afterFrame;
};

// "host METHOD \"TEXT\"" quoting: " and \ escaped by \.
std::string quoteText(const std::string& text);

}  // namespace headless
