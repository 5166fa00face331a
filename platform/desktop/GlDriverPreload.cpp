#include "GlDriverPreload.h"

#include <dlfcn.h>

#include <cstring>

namespace desktop {

namespace {

// Xlib and GLX are taken from the libraries SDL itself opens, by hand: the
// program links neither, and a system without them simply has nothing done.
using OpenDisplay = void* (*)(const char*);
using CloseDisplay = int (*)(void*);
using DefaultScreen = int (*)(void*);
using Free = int (*)(void*);
using ChooseFbConfig = void* (*)(void*, int, const int*, int*);

template <typename F>
F symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

bool GlDriverPreload::wanted(const char* display, const char* sdlVideoDriver) {
    if (!display || !*display) return false;
    return !sdlVideoDriver || !*sdlVideoDriver || std::strcmp(sdlVideoDriver, "x11") == 0;
}

GlDriverPreload::GlDriverPreload(const char* display) {
    if (display) m_thread = std::thread([this, name = std::string(display)] { load(name); });
}

GlDriverPreload::~GlDriverPreload() { finish(); }

void GlDriverPreload::release() {
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
    }
    m_changed.notify_all();
}

bool GlDriverPreload::finish() {
    release();
    if (m_thread.joinable()) m_thread.join();
    return m_asked;
}

void GlDriverPreload::load(const std::string& display) {
    // libX11 is thread-safe from its load (1.8 on), and this connection is used
    // by this thread alone.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* gl = x11 ? dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL) : nullptr;
    const auto open = x11 ? symbol<OpenDisplay>(x11, "XOpenDisplay") : nullptr;
    const auto close = x11 ? symbol<CloseDisplay>(x11, "XCloseDisplay") : nullptr;
    const auto screen = x11 ? symbol<DefaultScreen>(x11, "XDefaultScreen") : nullptr;
    const auto xfree = x11 ? symbol<Free>(x11, "XFree") : nullptr;
    const auto choose = gl ? symbol<ChooseFbConfig>(gl, "glXChooseFBConfig") : nullptr;
    if (open && close && screen && xfree && choose) {
        if (void* connection = open(display.c_str())) {
            const int none[] = {0};
            int count = 0;
            void* configs = choose(connection, screen(connection), none, &count);
            if (configs) xfree(configs);
            {
                std::unique_lock lock(m_mutex);
                m_asked = configs != nullptr;
                // Closed too soon, the driver would be unloaded before SDL asks for it.
                m_changed.wait(lock, [this] { return m_released; });
            }
            close(connection);
        }
    }
    if (gl) dlclose(gl);
    if (x11) dlclose(x11);
}

}  // namespace desktop
