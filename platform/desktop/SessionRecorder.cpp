/*
 * Opens the file for a session recording and writes the session to a stream as lines of text.
 * Frames are only counted until something else happens; each event goes through line(), which
 * first writes the count, then the event, and flushes. The first failed write is reported once and
 * turns the later calls into no-ops.
 */
#include "SessionRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace desktop {

int openRecording(const std::string& path, const std::string& storePath, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec1, ec2;
    const fs::path wanted = fs::weakly_canonical(path, ec1), store = fs::weakly_canonical(storePath, ec2);
    struct stat st {};
    struct stat saved {};
    const bool storeThere = ::stat(storePath.c_str(), &saved) == 0;
    auto isSave = [&] { return storeThere && st.st_dev == saved.st_dev && st.st_ino == saved.st_ino; };
    const char* notAFile = "it is not a regular file (a pipe, a device or a folder)";
    // The inode test also catches a link to the save file under another name; the path test still
    // works when the save file does not exist yet.
    if ((!ec1 && !ec2 && wanted == store) || (::stat(path.c_str(), &st) == 0 && isSave())) {
        why = "it is the save file";
        return -1;
    }
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        why = notAFile;
        return -1;
    }
    // No O_TRUNC: the contents must survive until the opened file has passed the checks below,
    // since it could turn out to be the save file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    // Checked again on what was opened: the name may have changed meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || isSave()) {
        why = S_ISREG(st.st_mode) ? "it is the save file" : notAFile;
        ::close(fd);
        return -1;
    }
    // Only now is the old content dropped, and writes go back to blocking.
    if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

namespace {
// Shortest text that reads back as the same float (design points are floats).
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Tilt reaches the game as doubles: all 17 digits, so thresholds compare alike.
std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
}  // namespace

// Three frames and then the back key give "frames 3" followed by "back". A count of zero writes
// nothing.
void SessionRecorder::flushFrames() {
    if (m_frames == 0 || m_broken) return;
    m_out << "frames " << m_frames << '\n';
    m_frames = 0;
}

// The stream keeps no reason; the failed write left it in errno.
void SessionRecorder::checkWritten() {
    if (m_broken || m_out) return;
    // Set before the callback runs, so a recorder call made from inside it returns at once.
    m_broken = true;
    const int err = errno;
    if (m_failed) m_failed(err ? std::strerror(err) : "the write failed");
}

void SessionRecorder::line(const std::string& text) {
    if (m_broken) return;
    // Cleared so that checkWritten cannot report an error left over from some earlier call.
    errno = 0;
    flushFrames();
    m_out << text << '\n';
    m_out.flush();  // a session that ends in a crash keeps what led to it
    checkWritten();
}

void SessionRecorder::comment(const std::string& text) {
    std::string safe;
    // A line break inside the text would end the comment and leave the rest as a script line of
    // its own. The cast keeps UTF-8 bytes, negative where char is signed, from counting as control
    // bytes.
    for (char c : text) safe += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
    line("# " + safe);
}

void SessionRecorder::touches(engine::TouchPhase phase, const std::vector<Finger>& fingers) {
    if (fingers.empty()) return;
    std::string text;
    switch (phase) {
        case engine::TouchPhase::Began: text = "down"; break;
        case engine::TouchPhase::Moved: text = "move"; break;
        case engine::TouchPhase::Ended: text = "up"; break;
        case engine::TouchPhase::Cancelled: text = "cancel"; break;
    }
    // Finger 1 at (320, 480.5) gives "down 1 320 480.5"; a cancel lists the ids alone.
    for (const auto& [id, p] : fingers) {
        text += ' ' + std::to_string(id);
        if (phase != engine::TouchPhase::Cancelled) text += ' ' + number(p.x) + ' ' + number(p.y);
    }
    line(text);
}

void SessionRecorder::accel(const engine::Acceleration& a) {
    if (a.x == m_accel.x && a.y == m_accel.y && a.z == m_accel.z) return;
    m_accel = a;
    line("accel " + number(a.x) + ' ' + number(a.y) + ' ' + number(a.z));
}

void SessionRecorder::back() { line("back"); }
void SessionRecorder::background() { line("background"); }
void SessionRecorder::foreground() { line("foreground"); }

// The destructor calls this too, so the stream must outlive the recorder. A second call adds no
// line, as the count is back at zero.
void SessionRecorder::finish() {
    if (m_broken) return;
    errno = 0;
    flushFrames();
    m_out.flush();
    checkWritten();
}

}  // namespace desktop
