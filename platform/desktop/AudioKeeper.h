// The sound device kept open only while something sounds. An open SDL device
// wakes its thread every buffer (some forty times a second) even when paused,
// so a still screen closes it a while after the last effect has ended and the
// next effect opens it again. Everything here runs on one thread (the
// starter's); the clock is passed in, so tests drive it with a fake one.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace desktop {

// What the keeper drives: SdlAudio, or a fake in tests.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // May take a while (a device being probed); false with `error` set.
    virtual bool open(std::string& error) = 0;
    virtual void close() = 0;
    // True when `file` is decoded already (or failed to), so it needs no open device.
    virtual bool has(const std::string& file) const = 0;
    // Decodes `file`; only while open.
    virtual void preload(const std::string& file) = 0;
    // Starts `file`; the seconds it lasts once (its loops go on until stopAll),
    // or a negative number when it did not start. Only while open.
    virtual double play(const std::string& file, bool loop) = 0;
    virtual void stopAll() = 0;
    // 0 (silent) to kFullLevel, every channel at once. Only while open.
    virtual void setLevel(int level) = 0;
    // Some channel still sounds (a clock that ran ahead of the device).
    virtual bool sounding() = 0;
    static constexpr int kFullLevel = 128;
};

class AudioKeeper {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // `say` gets the one line a player sees when there is no device.
    AudioKeeper(AudioDevice& device, double idleSeconds, std::function<void(const std::string&)> say);

    void preload(const std::string& file, double now);
    void play(const std::string& file, bool loop, double now);
    void stopAll(double now);
    void setLevel(int level, double now);
    // Something is about to sound (a finger went down): open ahead, so the
    // effect that follows does not wait for the device.
    void expect(double now);
    // Closes the device once nothing has sounded for the idle time; returns
    // when to call again (kNever while closed or a loop plays).
    double tick(double now);
    // Leaves the device closed.
    void shutDown();

    bool isOpen() const { return m_state == State::Open; }
    bool isSilent() const { return m_state == State::Failed; }

private:
    enum class State { Closed, Open, Failed };
    bool ensureOpen(double now);
    void start(const std::string& file, bool loop, double now);

    AudioDevice& m_device;
    double m_idle;
    std::function<void(const std::string&)> m_say;
    State m_state = State::Closed;
    int m_level = AudioDevice::kFullLevel;
    double m_quietFrom = 0;            // when the last effect ends (or the device last had work)
    bool m_looping = false;            // a loop sounds until stopAll
    std::vector<std::string> m_muted;  // loops asked for while silent: they start when the level rises
};

}  // namespace desktop
