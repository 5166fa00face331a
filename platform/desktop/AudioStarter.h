// The game's sound on a thread of its own: the device is opened, effects are
// decoded and started, and the device is closed when idle (AudioKeeper) off
// the main thread, so no frame waits for a device being probed. The thread
// sleeps until asked for something or until the device is due to close; a
// still screen wakes it never.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AudioKeeper.h"
#include "SdlAudio.h"  // its kFullLevel is the game's
#include "engine/Services.h"

namespace desktop {

class AudioStarter : public engine::AudioPlayer {
public:
    // Long enough for the next tap of a player at work, short enough that a
    // still screen soon stops waking.
    static constexpr double kIdleSeconds = 2.0;

    AudioStarter(std::string assetRoot, bool verbose);
    // Tests: any device; `say` gets the player's messages.
    AudioStarter(std::unique_ptr<AudioDevice> device, double idleSeconds,
                 std::function<void(const std::string&)> say);
    // What is still queued is dropped (a press on the way out would open the
    // device only to close it); the device is closed.
    ~AudioStarter() override;
    AudioStarter(const AudioStarter&) = delete;
    AudioStarter& operator=(const AudioStarter&) = delete;

    void preload(const std::string& file) override;
    void play(const std::string& file, bool loop) override;
    void stopAll() override;
    // 0 (silent: nothing opens the device) to AudioDevice::kFullLevel.
    void setLevel(int level);
    // A finger or key went down: effects follow input, so the device opens ahead.
    void expect();

    // Tests: returns once everything asked so far has been done.
    void settle();

private:
    struct Command {
        enum class Kind { Preload, Play, Stop, Level, Expect } kind;
        std::string file;
        bool loop = false;
        int level = 0;
    };
    void post(Command c);
    void run();

    std::unique_ptr<AudioDevice> m_device;
    AudioKeeper m_keeper;  // the thread's alone
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Command> m_queue;
    bool m_working = false;
    bool m_quit = false;
    std::thread m_thread;
};

}  // namespace desktop
