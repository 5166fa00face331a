// What every screen and the stage base are made from: a layer with the game's
// operations (sound, the host, the scores, the way home) on the services it
// was handed when its scene was made.
#pragma once

#include <optional>
#include <stdexcept>

#include "common/Services.h"
#include "data/GameDataManager.h"
#include "engine/Layer.h"

namespace velmora {

class Screen : public engine::Layer, public CommonFunction, public NativeCodeLauncher, public GameDataManager {
public:
    // Before init: sceneWithLayer hands them in.
    void useServices(const Services& services) { m_services.emplace(services); }

protected:
    const Services& services() const override {
        if (!m_services) throw std::logic_error("a screen was used before it was handed its services");
        return *m_services;
    }

private:
    std::optional<Services> m_services;
};

}  // namespace velmora
