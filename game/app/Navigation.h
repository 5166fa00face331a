// Moving between the screens: home to the title, into a stage or the ending.
// It sits above the screens, beside the stage dispatch, since it makes their
// scenes; the screens reach it through the Navigator their services carry.
#pragma once

#include "common/Services.h"

namespace velmora {

class Navigation final : public Navigator {
public:
    void goHome(const Services& services) const override;
    void startGame(const Services& services, int stage) const override;
};

// The game's services over `director`, with the navigation: what AppDelegate
// hands the first scene, and what a test or a benchmark drives the game with.
Services gameServices(engine::Director& director);

}  // namespace velmora
