// Writes what the player does on the desktop as a replay script: the frames
// the game ran, the touches it was given (in design points), each change of
// tilt, the back key and trips to the background. velmora-replay plays the
// script on the same 1/60 s frames, so a player's session, and a bug report
// made of one, reaches the same log.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Touch.h"

namespace desktop {

// Opens `path` for a recording: without blocking (a pipe nobody reads would
// hang the start), only as a regular or a new file, and never as the save
// file at `storePath` (by its device and inode, or by its name when neither
// is made yet). The descriptor, emptied, or -1 with the reason in `why`.
int openRecording(const std::string& path, const std::string& storePath, std::string& why);

class SessionRecorder {
public:
    using Finger = std::pair<int, engine::Vec2>;  // id and design point

    // `failed` hears once, with the reason, when the script could not be
    // written; nothing more is written after that and the game goes on.
    explicit SessionRecorder(std::ostream& out, std::function<void(const std::string& why)> failed = {})
        : m_out(out), m_failed(std::move(failed)) {}
    ~SessionRecorder() { finish(); }

    void comment(const std::string& text);
    void touches(engine::TouchPhase phase, const std::vector<Finger>& fingers);
    // Written only when the attitude changed since the last sample.
    void accel(const engine::Acceleration& a);
    void back();
    void background();
    void foreground();
    // The game ran one frame.
    void frame() { ++m_frames; }
    // Writes the frames still counted.
    void finish();
    // False once a write failed.
    bool isWriting() const { return !m_broken; }

private:
    void line(const std::string& text);
    void flushFrames();
    void checkWritten();

    std::ostream& m_out;
    std::function<void(const std::string&)> m_failed;
    bool m_broken = false;
    long long m_frames = 0;
    engine::Acceleration m_accel;  // the replay starts flat, face up, as the desktop does
};

}  // namespace desktop
