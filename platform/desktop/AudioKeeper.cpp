#include "AudioKeeper.h"

#include <algorithm>
#include <utility>

namespace desktop {

AudioKeeper::AudioKeeper(AudioDevice& device, double idleSeconds, std::function<void(const std::string&)> say)
    : m_device(device), m_idle(idleSeconds), m_say(std::move(say)) {}

bool AudioKeeper::ensureOpen(double now) {
    if (m_state == State::Open) return true;
    if (m_state == State::Failed) return false;
    std::string error;
    if (!m_device.open(error)) {
        // Said once: a device that failed is not probed again on every effect.
        m_state = State::Failed;
        m_muted.clear();
        m_say("velmora: no audio device (" + error + "); running silent");
        return false;
    }
    m_state = State::Open;
    m_device.setLevel(m_level);
    m_quietFrom = now;
    return true;
}

void AudioKeeper::preload(const std::string& file, double now) {
    // Sound off: decoded when first played, if the sound comes on.
    if (m_level == 0 || m_device.has(file) || !ensureOpen(now)) return;
    m_device.preload(file);
    m_quietFrom = std::max(m_quietFrom, now);
}

void AudioKeeper::start(const std::string& file, bool loop, double now) {
    const double seconds = m_device.play(file, loop);
    if (seconds < 0) return;
    m_looping = m_looping || loop;
    m_quietFrom = std::max(m_quietFrom, now + seconds);
}

void AudioKeeper::play(const std::string& file, bool loop, double now) {
    if (m_level == 0) {
        // Sound off opens nothing; a loop still "plays" and is heard if the sound comes on.
        if (loop && m_state != State::Failed) m_muted.push_back(file);
        return;
    }
    if (ensureOpen(now)) start(file, loop, now);
}

void AudioKeeper::stopAll(double now) {
    m_muted.clear();
    m_looping = false;
    if (m_state != State::Open) return;
    m_device.stopAll();
    m_quietFrom = now;
}

void AudioKeeper::setLevel(int level, double now) {
    const bool comesOn = m_level == 0 && level > 0;
    m_level = level;
    if (m_state == State::Open) m_device.setLevel(level);
    if (!comesOn || m_muted.empty()) return;
    std::vector<std::string> loops;
    loops.swap(m_muted);
    if (ensureOpen(now))
        for (const std::string& f : loops) start(f, true, now);
}

void AudioKeeper::expect(double now) {
    if (m_level == 0 || !ensureOpen(now)) return;
    m_quietFrom = std::max(m_quietFrom, now);
}

double AudioKeeper::tick(double now) {
    if (m_state != State::Open || m_looping) return kNever;
    const double due = m_quietFrom + m_idle;
    if (now < due) return due;
    if (m_device.sounding()) {
        // The clock ran ahead of the device's own buffers: look again later.
        m_quietFrom = now;
        return now + m_idle;
    }
    m_device.close();
    m_state = State::Closed;
    return kNever;
}

void AudioKeeper::shutDown() {
    if (m_state == State::Open) {
        m_device.stopAll();
        m_device.close();
    }
    if (m_state != State::Failed) m_state = State::Closed;
}

}  // namespace desktop
