// Services every scene shares: sound effects, the standard button, the stage
// dispatch, going home, and the tall-screen and language tests.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Menu.h"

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
    static void goHome(engine::MenuItem* sender = nullptr);
    // 1 to 50: that stage, 51: the ending, through a 1.0 s fade; any other
    // number only plays the button sound.
    static void startGame(int stage);
    static void startNextGame(int stage) { startGame(stage + 1); }
    static void showOthergame();
    static float getDistance(engine::Vec2 a, engine::Vec2 b);
    static bool isJapanese();
    static bool is4inchHD();
    static std::string shareTitle();
};

}  // namespace velmora
