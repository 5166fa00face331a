#include "SubBufferPresent.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace desktop {

void SubBufferPresent::open() {
    m_copy = nullptr;
    if (const char* off = std::getenv("VELMORA_FULL_SWAP"); off && *off && std::strcmp(off, "0") != 0) return;
    // SDL opened the GL library itself; only look into it when it is already loaded.
    void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!gl) gl = dlopen("libGLX.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!gl) return;
    using CurrentContext = void* (*)();
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using QueryExtensions = const char* (*)(void*, int);
    using ProcAddress = void* (*)(const unsigned char*);
    auto context = reinterpret_cast<CurrentContext>(dlsym(gl, "glXGetCurrentContext"));
    auto display = reinterpret_cast<CurrentDisplay>(dlsym(gl, "glXGetCurrentDisplay"));
    auto drawable = reinterpret_cast<CurrentDrawable>(dlsym(gl, "glXGetCurrentDrawable"));
    auto query = reinterpret_cast<QueryExtensions>(dlsym(gl, "glXQueryExtensionsString"));
    auto proc = reinterpret_cast<ProcAddress>(dlsym(gl, "glXGetProcAddressARB"));
    // The context may be EGL's (SDL can make GLES contexts either way): then there is no GLX one.
    if (!context || !display || !drawable || !query || !proc || !context()) return;
    void* dpy = display();
    const unsigned long win = drawable();
    if (!dpy || !win) return;
    // The extension string of the GLX connection; screen 0 is the only one Xvfb or a desktop gives.
    const char* ext = query(dpy, 0);
    if (!ext || !std::strstr(ext, "GLX_MESA_copy_sub_buffer")) return;
    m_copy = reinterpret_cast<CopyFn>(proc(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
    m_display = dpy;
    m_drawable = win;
}

void SubBufferPresent::show(const platform::PixelRect& area) const {
    if (m_copy && !area.empty()) m_copy(m_display, m_drawable, area.x, area.y, area.w, area.h);
}

}  // namespace desktop
