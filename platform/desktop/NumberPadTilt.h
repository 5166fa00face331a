#pragma once

#include <SDL.h>

namespace desktop {

// The number keys as a number pad: the edge or corner that goes down.
bool numberPadTilt(SDL_Keycode key, int& dx, int& dy);

}  // namespace desktop
