// The floor every screen stands on: sound effects, the standard button, the
// host's other-games page, and the device's screen and language. Moving between
// screens is Navigation's.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Menu.h"

namespace engine {
class Director;
}

namespace velmora {

class CommonFunction {
public:
    using Handler = std::function<void(engine::MenuItem* sender)>;

    static void setUpSound();  // preloads the 18 effects, in the game's order
    static void playSound(const std::string& name);      // "se_kacha" plays se_kacha.ogg once
    static void playLoopSound(const std::string& name);  // until stopSounds()
    static void stopSounds();
    static void playButtonSound();
    // A button from one picture, tinted (150, 150, 150) while pressed, anchored
    // at its lower-left corner; not yet in a menu. It plays no sound itself.
    static std::unique_ptr<engine::MenuItem> commonButton(const std::string& image, Handler handler);
    static void showOthergame();
    static float getDistance(engine::Vec2 a, engine::Vec2 b);
    static bool isJapanese();
    static bool is4inchHD();
    static std::string shareTitle();
    // The director of the process, for what no node owns (sounds, the store,
    // the host, navigation); null before there is one.
    static engine::Director* director();
};

}  // namespace velmora
