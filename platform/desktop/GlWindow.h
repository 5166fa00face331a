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
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

bool openWindow(const Options& opt, GlWindow& out, std::string& error);

// A loader for the window's renderer: its context shares the window's
// objects and is made here (the window's context current again after); its
// thread uses it with no surface, or with the window where the platform needs
// one. Null when no such context can be made.
std::unique_ptr<platform::TextureLoader> openLoader(const GlWindow& window);

// Vsync when the display runs at 60 Hz; otherwise (or when vsync is not
// honoured, as under Xvfb) the loop sleeps to its own 60 Hz deadline.
bool chooseVsync(SDL_Window* window);

}  // namespace desktop
