// The sound device opened beside the first frame: probing for a device can
// take a tenth of a second or more when no sound card answers, and the window
// should not wait for it. Until the device is open, sounds asked to preload
// are decoded on the starter's thread as soon as it is, and sounds asked to
// play are skipped (the loading scene plays none). Preloads asked for later
// are decoded on a thread too, the sounds skipped meanwhile likewise.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SdlAudio.h"

namespace desktop {

class AudioStarter : public engine::AudioPlayer {
public:
    AudioStarter(std::string assetRoot, bool verbose);
    // Waits for the starter's thread: a device still being probed is let finish.
    ~AudioStarter() override;
    AudioStarter(const AudioStarter&) = delete;
    AudioStarter& operator=(const AudioStarter&) = delete;

    void preload(const std::string& file) override;
    void play(const std::string& file, bool loop) override;
    void stopAll() override;
    // The level of every effect (SdlAudio::setLevel), kept for a device not open yet.
    void setLevel(int level);

    // True once the thread is done (device open with its preloads, or none found).
    bool isSettled() const { return m_settled.load(std::memory_order_acquire); }

private:
    void start();
    // Decodes what is queued (and what is queued meanwhile) into `audio`.
    void decodeQueued(SdlAudio* audio);

    std::string m_root;
    bool m_verbose;
    std::mutex m_mutex;
    std::vector<std::string> m_preloads;  // asked for before the device settled
    std::unique_ptr<SdlAudio> m_audio;    // the main thread's once settled
    std::atomic<bool> m_settled{false};
    std::thread m_thread;
    int m_level = SdlAudio::kFullLevel;  // the main thread's
    int m_levelSet = -1;                 // what the device was last given
};

}  // namespace desktop
