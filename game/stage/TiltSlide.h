// Pieces of the stages that slide something across the room by tilting the
// device: the stepped speed read from the accelerometer's x, and the scrape
// that loops while the thing moves. Where it arrives the stage unlocks.
#pragma once

#include "common/CommonFunction.h"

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

// The scrape that loops while the piece moves: "se_zuu" starts looping when
// it starts moving, and every effect stops when it stops.
struct TiltScrape {
    bool looping = false;

    void follow(const CommonFunction& stage, bool moving) {
        if (looping && !moving) {
            stop(stage);
        } else if (!looping && moving) {
            stage.playLoopSound("se_zuu");
            looping = true;
        }
    }
    // Whatever plays stops, looping or not (the piece has arrived, or stopped).
    void stop(const CommonFunction& stage) {
        stage.stopSounds();
        looping = false;
    }
};

}  // namespace velmora
