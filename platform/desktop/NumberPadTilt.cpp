/*
 * Turns a digit key from 1 to 9, on the top row or the keypad, into a tilt direction by looking it
 * up in a fixed table.
 */
#include "NumberPadTilt.h"

namespace desktop {

bool numberPadTilt(SDL_Keycode key, int& dx, int& dy) {
    static constexpr struct {
        SDL_Keycode top, pad;
        int dx, dy;
    } kKeys[] = {
        {SDLK_1, SDLK_KP_1, -1, -1}, {SDLK_2, SDLK_KP_2, 0, -1}, {SDLK_3, SDLK_KP_3, 1, -1},
        {SDLK_4, SDLK_KP_4, -1, 0},  {SDLK_5, SDLK_KP_5, 0, 0},  {SDLK_6, SDLK_KP_6, 1, 0},
        {SDLK_7, SDLK_KP_7, -1, 1},  {SDLK_8, SDLK_KP_8, 0, 1},  {SDLK_9, SDLK_KP_9, 1, 1},
    };
    for (const auto& k : kKeys)
        if (key == k.top || key == k.pad) {
            dx = k.dx;
            dy = k.dy;
            return true;
        }
    // A key outside the table leaves dx and dy untouched.
    return false;
}

}  // namespace desktop
