// Start-up shared by the desktop program, the replay tool and the phone
// library: renderer init, then launching-finished picks the design size and
// runs the loading scene. Background and foreground pause and resume.
#pragma once

#include <string>
#include <vector>

#include "common/LaunchSettings.h"  // the platform's settings reach the game through here

namespace engine {
class Director;
}

namespace velmora {

class AppDelegate {
public:
    // Sets the design resolution (320 x 568 on tall screens, else 320 x 480)
    // with the show-all fit and runs the loading scene.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

private:
    friend bool attachView(engine::Director&, int, int);
    engine::Director* m_director = nullptr;  // the one it was launched on
};

// The renderer-init entry point: the first call gives the director its view of
// w x h pixels, creates the application delegate and launches; later calls (a
// re-created surface) change nothing.
void rendererInit(engine::Director& director, int widthPx, int heightPx);

// The pictures the loading scene's first frame shows (rendererInit's first
// scene), which a platform may decode before its window is up.
const std::vector<std::string>& firstScenePictures();

// The application delegate made by rendererInit, or nullptr before it.
AppDelegate* applicationDelegate();

// Like rendererInit, but instead of the loading scene the stage dispatch is
// called with `stage` (the replay tool's --stage).
void rendererInitIntoStage(engine::Director& director, int widthPx, int heightPx, int stage);

// The stage being played (its number, and its scene to tell a retry from
// the same stage), or 0 while no stage is playing: the fade into it, the
// result panel after the clear, and every other scene. The platforms' hints
// follow it.
int playingStage(const engine::Director& director, const void*& scene);

// The title is the running scene (and no fade is leading away from it).
bool showingTitle(const engine::Director& director);

// The game starts again at the title, at once (no fade, no sound): what the
// platforms do when the player changes the language or empties the progress,
// so every screen is made afresh from the store and in the director's language.
void restartAtTitle(engine::Director& director);

}  // namespace velmora
