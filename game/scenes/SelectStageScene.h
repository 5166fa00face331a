// The stage select: pages of twenty stage buttons with their stars, the total
// score, page buttons, and the page remembered in the settings store.
#pragma once

#include <memory>

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "scenes/Screen.h"

namespace velmora {

class SelectStageScene : public Screen {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& services);
    bool init() override;
    void backKeyPressed() override { goHome(nullptr); }

    void setUpAllButtons();
    std::unique_ptr<engine::MenuItem> stageButton();
    void updateAllButtons();
    void changePage();
    void showPrevLevels(engine::MenuItem* sender);
    void showNextLevels(engine::MenuItem* sender);
    void gotoGameScene(engine::MenuItem* sender);
    void goHome(engine::MenuItem* sender);

    static constexpr int kSlots = 20;
    static constexpr int kTagLabel0 = 101;  // labels 101 to 120, stars 1001 to 1020
    static constexpr int kTagStar0 = 1001;

    int pageStartNum = 0;
    engine::Menu* stageMenu = nullptr;
    engine::MenuItem* nextButton = nullptr;
    engine::MenuItem* prevButton = nullptr;
};

}  // namespace velmora
