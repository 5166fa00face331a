// The window and its OpenGL ES 2 context, and whether the display is a real one.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "Options.h"
#include "platform/common/TextureLoader.h"

namespace desktop {

// SDL falls back to drivers that show nothing when there is no display; they
// count only when asked for by name (SDL_VIDEODRIVER).
bool hasRealDisplay();

// The window and its GL context, torn down in the right order.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // What the loader's context is made current with where it needs a surface:
    // one pixel, never shown, so its buffers cost nothing.
    SDL_Window* loaderSurface = nullptr;
    ~GlWindow() {
        if (loaderSurface) SDL_DestroyWindow(loaderSurface);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

bool openWindow(const Options& opt, GlWindow& out, std::string& error);

// A loader for the window's renderer: its context shares the window's
// objects and is made here (the window's context current again after); its
// thread uses it with no surface, or where the platform needs one with a
// hidden window of one pixel (the window's own would give the context buffers
// of its size). Null when no such context can be made.
std::unique_ptr<platform::TextureLoader> openLoader(GlWindow& window);

// Vsync when the display runs at 60 Hz; otherwise (or when vsync is not
// honoured, as under Xvfb) the loop sleeps to its own 60 Hz deadline.
bool chooseVsync(SDL_Window* window);

}  // namespace desktop
