// The title: a nudging hand over the start door; a tap in the start zone opens
// the stage select. Every home button leads here.
#pragma once

#include <memory>

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "scenes/Screen.h"

namespace velmora {

class TitleScene : public Screen {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& services);
    bool init() override;
    bool touchBegan(const engine::Touch& touch) override;
    void backKeyPressed() override;

    void menuChangeScene(engine::MenuItem* sender);
    void sendIntent(engine::MenuItem* sender);
    void jumpToWT(engine::MenuItem* sender);
    void showOtherGame(engine::MenuItem* sender);

    // 82 < x <= 228 and 138 < y <= 378.
    static bool inStartZone(engine::Vec2 p);
};

}  // namespace velmora
