// The floor every screen stands on: sound effects, the standard button, the
// host's other-games page, the device's screen and language, and the way
// home or into a stage. A screen has these as its own operations; they act on
// the services it was handed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Menu.h"

namespace velmora {

class Services;

class CommonFunction {
public:
    using Handler = std::function<void(engine::MenuItem* sender)>;

    void setUpSound() const;  // preloads the 18 effects, in the game's order
    void playSound(const std::string& name) const;      // "se_kacha" plays se_kacha.ogg once
    void playLoopSound(const std::string& name) const;  // until stopSounds()
    void stopSounds() const;
    void playButtonSound() const;
    // A button from one picture, tinted (150, 150, 150) while pressed, anchored
    // at its lower-left corner; not yet in a menu. It plays no sound itself.
    static std::unique_ptr<engine::MenuItem> commonButton(const std::string& image, Handler handler);
    void showOthergame() const;
    static float getDistance(engine::Vec2 a, engine::Vec2 b);
    bool isJapanese() const;
    bool is4inchHD() const;
    std::string shareTitle() const;
    // The title, through a 0.2 s fade, with the button sound.
    void goHome() const;
    // 1 to 50: that stage, 51: the ending, through a 1.0 s fade; any other
    // number only plays the button sound.
    void startGame(int stage) const;
    void startNextGame(int stage) const { startGame(stage + 1); }

protected:
    virtual const Services& services() const = 0;
    ~CommonFunction() = default;
};

}  // namespace velmora
