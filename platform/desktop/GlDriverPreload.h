// The GL driver, loaded on a thread of its own while SDL starts. Loading it
// (a software GL brings a whole compiler) is the longest single step before
// the first frame, and SDL does it only once its own start is over. Here a
// connection of our own to the X server asks for the screen's GL configs,
// which loads the very driver SDL's window will use; when SDL then asks, the
// libraries are there. The connection goes once the first frame is out:
// by then SDL's own references keep the driver loaded.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace desktop {

class GlDriverPreload {
public:
    // Only where SDL will reach the GL through X11: a display named, and no
    // other video driver asked for.
    static bool wanted(const char* display, const char* sdlVideoDriver);

    // Starts the thread unless `display` is null; a display that cannot be
    // reached, or a system without the libraries, leaves nothing done.
    explicit GlDriverPreload(const char* display);
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    // The game's window has shown a frame: our connection may go. Never waits.
    void release();

    // Releases and waits for the thread; true when the screen's GL configs
    // were had (so the driver was loaded).
    bool finish();

private:
    void load(const std::string& display);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    bool m_asked = false;  // the configs were asked for, so the driver was loaded
    std::thread m_thread;
};

}  // namespace desktop
