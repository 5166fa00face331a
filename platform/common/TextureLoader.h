// Uploads pictures on a thread of its own, in a GL context that shares its
// objects with the renderer's: the copy into the GL, and the driver getting
// fresh memory for it (most of an upload on a software GL), stay off the
// frames. A platform that can make such a context hands the renderer one;
// without it the renderer uploads on its own thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A GLES2 texture of w x h RGBA pixels, top row first, filtered linearly and
// clamped, as pictures are drawn; bound on return. Needs a current context.
unsigned makePictureTexture(int w, int h, const uint8_t* rgba);

class TextureLoader {
public:
    // `attach` runs first on the loader's thread and makes current there a
    // context sharing the renderer's objects (false: there is none);
    // `detach` runs last there, the context released and destroyed.
    TextureLoader(std::function<bool()> attach, std::function<void()> detach);
    // Waits for what was posted, then ends the thread.
    ~TextureLoader();
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    // False when the thread has no context (it then takes no pictures).
    // Waits for `attach` the first time.
    bool usable();

    // The pixels must stay where they are until the picture is done.
    struct Picture {
        uint32_t uid;
        int w, h;
        const uint8_t* pixels;
    };
    void post(const Picture& picture);
    // Pictures finished since the last call: in the GL, whole, usable from
    // any context sharing the loader's.
    struct Done {
        uint32_t uid;
        unsigned name;
    };
    std::vector<Done> takeDone();
    // Returns once every posted picture is done.
    void waitIdle();

private:
    void run(const std::function<bool()>& attach, const std::function<void()>& detach);

    std::mutex m_mutex;
    std::condition_variable m_wake, m_settled;
    std::deque<Picture> m_todo;
    std::vector<Done> m_done;
    size_t m_busy = 0;  // taken off m_todo, not yet in m_done
    int m_attached = -1;  // -1 until attach has run
    bool m_stop = false;
    std::thread m_thread;  // last: started once the rest is made
};

}  // namespace platform
