// Fullscreen and back. The game's window is made to cover its display as a
// borderless window rather than by asking the window manager: without one
// (a bare X server, a kiosk) SDL's own fullscreen changes only what SDL
// believes the size is, and the picture is drawn for a screen the window
// does not have. Either way the frame is fitted show-all, as in a window.
#pragma once

#include <SDL.h>

namespace desktop {

class WindowMode {
public:
    explicit WindowMode(SDL_Window* window) : m_window(window) {}

    bool isFullscreen() const { return m_fullscreen; }
    void setFullscreen(bool on);
    void toggle() { setFullscreen(!m_fullscreen); }

private:
    SDL_Window* m_window;
    bool m_fullscreen = false;
    SDL_Rect m_windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
};

}  // namespace desktop
