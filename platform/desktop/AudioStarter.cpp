#include "AudioStarter.h"

#include <cstdio>

namespace desktop {

AudioStarter::AudioStarter(std::string assetRoot, bool verbose)
    : m_root(std::move(assetRoot)), m_verbose(verbose), m_thread([this] { start(); }) {}

AudioStarter::~AudioStarter() {
    if (m_thread.joinable()) m_thread.join();
}

void AudioStarter::start() {
    std::string error;
    std::unique_ptr<SdlAudio> audio = SdlAudio::open(m_root, m_verbose, error);
    if (!audio) std::fprintf(stderr, "velmora: no audio device (%s); running silent\n", error.c_str());
    decodeQueued(audio.get());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_audio = std::move(audio);
    m_settled.store(true, std::memory_order_release);
}

void AudioStarter::decodeQueued(SdlAudio* audio) {
    // Preloads keep coming while earlier ones decode; done only when none are left.
    for (;;) {
        std::vector<std::string> files;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            files.swap(m_preloads);
            if (files.empty()) return;
        }
        if (audio)
            for (const std::string& f : files) audio->preload(f);
    }
}

void AudioStarter::preload(const std::string& file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_preloads.push_back(file);
    if (!isSettled()) return;
    // Open already: the decoding still goes off the main thread (the loading
    // scene asks for every effect in the frame before the first one is shown).
    // The device is the thread's again until the queue is empty.
    m_settled.store(false, std::memory_order_release);
    if (m_thread.joinable()) m_thread.join();  // it returned when it settled
    m_thread = std::thread([this] {
        decodeQueued(m_audio.get());
        std::lock_guard<std::mutex> lock(m_mutex);
        m_settled.store(true, std::memory_order_release);
    });
}

void AudioStarter::play(const std::string& file, bool loop) {
    if (!isSettled()) {
        if (m_verbose) std::fprintf(stderr, "velmora: the sound device is not open yet; %s skipped\n", file.c_str());
        return;
    }
    if (!m_audio) return;
    if (m_levelSet != m_level) m_audio->setLevel(m_levelSet = m_level);
    m_audio->play(file, loop);
}

void AudioStarter::setLevel(int level) {
    m_level = level;
    if (isSettled() && m_audio) m_audio->setLevel(m_levelSet = m_level);
}

void AudioStarter::stopAll() {
    if (isSettled() && m_audio) m_audio->stopAll();
}

}  // namespace desktop
