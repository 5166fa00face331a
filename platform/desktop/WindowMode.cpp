/*
 * Covers the window's display with a borderless window, and on the way back restores the border,
 * size and position it had before.
 */
#include "WindowMode.h"

namespace desktop {

void WindowMode::setFullscreen(bool on) {
    if (on == m_fullscreen || !m_window) return;
    if (on) {
        SDL_Rect screen;
        const int display = SDL_GetWindowDisplayIndex(m_window);
        // Returning before anything has changed leaves m_fullscreen false, so a later call can try
        // again.
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &screen) != 0) return;
        // Read before the calls below overwrite them.
        SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
        SDL_GetWindowSize(m_window, &m_windowed.w, &m_windowed.h);
        SDL_SetWindowBordered(m_window, SDL_FALSE);
        SDL_SetWindowPosition(m_window, screen.x, screen.y);
        SDL_SetWindowSize(m_window, screen.w, screen.h);
        SDL_RaiseWindow(m_window);
    } else {
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, m_windowed.w, m_windowed.h);
        SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
    }
    m_fullscreen = on;
}

}  // namespace desktop
