// What the game asks of the world it runs in: sound, the host, the save and
// the way between screens, over the director it was launched on. AppDelegate
// makes one and hands it to every scene it builds; a screen keeps its own copy
// (two pointers), so nothing in the game looks for a director of its own.
#pragma once

#include <string>

#include "common/CommonFunction.h"
#include "common/NativeCodeLauncher.h"

namespace engine {
class AudioPlayer;
class Director;
class Host;
class SettingsStore;
}  // namespace engine

namespace velmora {

// Moving between the screens, which only the top of the game can do: it makes
// every screen. AppDelegate sets it.
class Navigator {
public:
    // The title, through a 0.2 s fade, with the button sound.
    virtual void goHome(const Services& services) const = 0;
    // 1 to 50: that stage, 51: the ending, through a 1.0 s fade; any other
    // number only plays the button sound.
    virtual void startGame(const Services& services, int stage) const = 0;

protected:
    ~Navigator() = default;
};

class Services final : public CommonFunction, public NativeCodeLauncher {
public:
    // Without a navigator the way home and into a stage does nothing.
    explicit Services(engine::Director& director, const Navigator* navigator = nullptr)
        : m_director(&director), m_navigator(navigator) {}

    engine::Director& director() const { return *m_director; }
    // Each may be missing (no sound device, no host, no save): the game goes on without.
    engine::AudioPlayer* sound() const;
    engine::Host* host() const;
    engine::SettingsStore* store() const;
    const Navigator* navigator() const { return m_navigator; }
    // A line of the game's event log (what the replay tool prints).
    void event(const std::string& line) const;

private:
    const Services& services() const override { return *this; }

    engine::Director* m_director;
    const Navigator* m_navigator;
};

}  // namespace velmora
