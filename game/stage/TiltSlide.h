// Pieces of the stages that slide something across the room by tilting the
// device: the stepped speed read from the accelerometer's x, and the scrape
// that loops while the thing moves.
#pragma once

#include "app/CommonFunction.h"

namespace velmora {

// Points per frame for a sideways tilt x in g, -5 to 5. Every bound is strict
// and compared in double: 0.7 g is still level, and so is 1 g or more (the
// device on its edge, or shaken), which holds the piece still.
constexpr float tiltStepSpeed(double x) {
    if (x > 0.7 && x < 1) {
        if (x > 0.95) return 5;
        if (x > 0.9) return 4;
        if (x > 0.85) return 3;
        if (x > 0.8) return 2;
        return 1;
    }
    if (x < -0.7 && x > -1) {
        if (x < -0.95) return -5;
        if (x < -0.9) return -4;
        if (x < -0.85) return -3;
        if (x < -0.8) return -2;
        return -1;
    }
    return 0;
}

// Starts "se_zuu" looping when the piece starts moving and stops every effect
// when it stops; `isSoundLooping` is the stage's own flag.
inline void updateScrapeLoop(bool& isSoundLooping, bool moving) {
    if (isSoundLooping && !moving) {
        CommonFunction::stopSounds();
        isSoundLooping = false;
    } else if (!isSoundLooping && moving) {
        CommonFunction::playLoopSound("se_zuu");
        isSoundLooping = true;
    }
}

// The piece has arrived: whatever plays stops, looping or not, and the lock
// clicks.
inline void endSlide(bool& isSoundLooping) {
    CommonFunction::stopSounds();
    isSoundLooping = false;
    CommonFunction::playSound("se_kacha");
}

}  // namespace velmora
