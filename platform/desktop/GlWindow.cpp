/*
 * Creates the game's window with its OpenGL ES 2 context, sets up a second context sharing its
 * objects so that another thread can load textures, and picks how frames are paced. openWindow()
 * comes first, since the loader and the vsync choice work on what it made. chooseVsync() also
 * needs the window's context current, which openLoader() restores after making its own.
 */
#include "GlWindow.h"

#include <cstdio>
#include <cstdlib>

#include "WindowFit.h"

namespace desktop {

bool hasRealDisplay() {
    // A driver asked for by name counts as real, even "offscreen"; the names below are judged only
    // when SDL chose by itself.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string d = driver ? driver : "";
    return d != "offscreen" && d != "dummy" && d != "evdev";
}

bool openWindow(const Options& opt, GlWindow& out, std::string& error) {
    // Set before SDL_CreateWindow, as SDL picks the window's pixel format from these attributes.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    int winW = opt.widthPx, winH = opt.heightPx;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Leave room for the title bar and the frame the window manager adds.
        frontend::initialWindowSize(opt.widthPx, opt.heightPx, usable.w, usable.h - 48, winW, winH);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    out.window = SDL_CreateWindow("Reverin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH, flags);
    // Returning early leaks nothing: what was made is already in `out`, and GlWindow's destructor
    // releases it.
    if (!out.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    out.context = SDL_GL_CreateContext(out.window);
    if (!out.context) {
        error = std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(out.window, out.context) != 0) {
        error = std::string("cannot use the OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<platform::TextureLoader> openLoader(GlWindow& window) {
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext shared = SDL_GL_CreateContext(window.window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // SDL_GL_CreateContext leaves the new context current, so the window's own is put back here,
    // whether or not the new one was made.
    if (SDL_GL_MakeCurrent(window.window, window.context) != 0 || !shared) {
        std::fprintf(stderr, "velmora: no second GL context (%s); pictures go up on the drawing thread\n", SDL_GetError());
        if (shared) SDL_GL_DeleteContext(shared);
        SDL_GL_MakeCurrent(window.window, window.context);
        return nullptr;
    }
    if (!window.loaderSurface)
        window.loaderSurface = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // The hidden window belongs to `window`, which must therefore outlive the loader's use of it.
    SDL_Window* w = window.loaderSurface;
    return std::make_unique<platform::TextureLoader>(
        [w, shared] {
            // Tried with no surface first; the hidden window serves where that is refused.
            if (SDL_GL_MakeCurrent(nullptr, shared) == 0 || (w && SDL_GL_MakeCurrent(w, shared) == 0)) return true;
            std::fprintf(stderr, "velmora: the second GL context cannot be used (%s); pictures go up on the drawing thread\n",
                         SDL_GetError());
            SDL_GL_DeleteContext(shared);
            return false;
        },
        [shared] {
            // A context still current on a thread is not destroyed until it is let go, so it is
            // unbound first.
            SDL_GL_MakeCurrent(nullptr, nullptr);
            SDL_GL_DeleteContext(shared);
        });
}

bool chooseVsync(SDL_Window* window) {
    SDL_DisplayMode mode;
    // The rate is a whole number, so a 59.94 Hz display may report 59. At 144 Hz vsync would not
    // give a 60 Hz pace, so it stays off.
    const bool sixty = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 &&
                       mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
    if (sixty && SDL_GL_SetSwapInterval(1) == 0) return true;
    SDL_GL_SetSwapInterval(0);
    return false;
}

}  // namespace desktop
