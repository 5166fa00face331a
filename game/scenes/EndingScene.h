// The ending: the total score and the stars won out of those possible, with
// home, other games and share.
#pragma once

#include <memory>
#include <string>

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "scenes/Screen.h"

namespace velmora {

class EndingScene : public Screen {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& services);
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void backKeyPressed() override { gotoTitleScene(nullptr); }

    void gotoTitleScene(engine::MenuItem* sender);
    void showOtherGame(engine::MenuItem* sender);
    std::string getShareMSG() const;
    void shareAll(engine::MenuItem* sender);

    int totalScore = 0;
    int totalStars = 0;
    int maxStars = 0;
};

}  // namespace velmora
