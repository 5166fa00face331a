// The loading scene: preloads the sounds and pictures, fills a bar over the title picture,
// starts the host's advertisements and hands over to the title after 2.1 s.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "scenes/Screen.h"

namespace velmora {

class StartScene : public Screen {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& services);
    // What its first frame shows: a platform may decode these while it starts.
    static const std::vector<std::string>& pictures();
    bool init() override;
    void gotoTitleScene(engine::MenuItem* sender);
};

}  // namespace velmora
