/*
 * Runs the sound device on its own thread: public calls append a Command to m_queue and return,
 * and run() takes the queue in batches and hands each command to m_keeper in the order asked.
 * m_mutex guards m_queue, m_working and m_quit, but is released while the keeper works, so a slow
 * device open does not block post(). One condition variable wakes both the thread and settle(),
 * hence notify_all.
 */
#include "AudioStarter.h"

#include <pthread.h>

#include <chrono>
#include <cstdio>

#include "SdlAudio.h"

namespace desktop {

namespace {
double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

AudioStarter::AudioStarter(std::string assetRoot, bool verbose)
    : AudioStarter(std::make_unique<SdlAudio>(std::move(assetRoot), verbose), kIdleSeconds,
                   [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }) {}

// m_thread is declared last in the class, so run() starts only once the keeper, mutex and queue
// exist.
AudioStarter::AudioStarter(std::unique_ptr<AudioDevice> device, double idleSeconds,
                           std::function<void(const std::string&)> say)
    : m_device(std::move(device)), m_keeper(*m_device, idleSeconds, std::move(say)), m_thread([this] { run(); }) {}

AudioStarter::~AudioStarter() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    // Waits out a batch already taken, as run() looks at m_quit only between batches.
    m_thread.join();
}

void AudioStarter::post(Command c) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(c));
    }
    m_changed.notify_all();
}

void AudioStarter::preload(const std::string& file) { post({Command::Kind::Preload, file}); }
void AudioStarter::play(const std::string& file, bool loop) { post({Command::Kind::Play, file, loop}); }
void AudioStarter::stopAll() { post({Command::Kind::Stop, {}}); }
void AudioStarter::setLevel(int level) { post({Command::Kind::Level, {}, false, level}); }
void AudioStarter::expect() { post({Command::Kind::Expect, {}}); }

void AudioStarter::settle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // An empty queue is not enough: run() swaps it out before doing the work, and m_working covers
    // that gap.
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_working; });
}

void AudioStarter::run() {
    pthread_setname_np(pthread_self(), "velmora-sound");  // what a look at the threads finds
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_quit) break;  // what is still asked for would only open a device to close it
        if (!m_queue.empty()) {
            std::vector<Command> work;
            work.swap(m_queue);
            m_working = true;
            lock.unlock();
            for (const Command& c : work) {
                // Read anew for each command, since the one before may have spent a while opening
                // the device or decoding.
                const double now = secondsNow();
                switch (c.kind) {
                case Command::Kind::Preload: m_keeper.preload(c.file, now); break;
                case Command::Kind::Play: m_keeper.play(c.file, c.loop, now); break;
                case Command::Kind::Stop: m_keeper.stopAll(now); break;
                case Command::Kind::Level: m_keeper.setLevel(c.level, now); break;
                case Command::Kind::Expect: m_keeper.expect(now); break;
                }
            }
            lock.lock();
            m_working = false;
            m_changed.notify_all();
            continue;
        }
        lock.unlock();
        const double due = m_keeper.tick(secondsNow());
        lock.lock();
        // Tested before sleeping, so a post made during tick() is not missed. If `due` has already
        // passed, the wait is negative and ends at once, and the loop ticks again.
        const auto asked = [this] { return m_quit || !m_queue.empty(); };
        if (due == AudioKeeper::kNever) m_changed.wait(lock, asked);
        else m_changed.wait_for(lock, std::chrono::duration<double>(due - secondsNow()), asked);
    }
    lock.unlock();
    m_keeper.shutDown();
}

}  // namespace desktop
