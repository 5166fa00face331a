// Moving between the screens: home to the title, into a stage or the ending.
// Declared here for every screen; defined above them all, beside the stage
// dispatch, since it makes their scenes.
#pragma once

namespace velmora {

class Navigation {
public:
    // The title, through a 0.2 s fade, with the button sound.
    static void goHome();
    // 1 to 50: that stage, 51: the ending, through a 1.0 s fade; any other
    // number only plays the button sound.
    static void startGame(int stage);
    static void startNextGame(int stage) { startGame(stage + 1); }
};

}  // namespace velmora
