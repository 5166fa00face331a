/*
 * Shows the stages twenty to a page and starts the one tapped. The slots are built once and never
 * rebuilt: a page change only moves pageStartNum, and updateAllButtons then relabels, tints and
 * enables the same twenty buttons. Slots are found by tag, so setUpAllButtons must run before the
 * first update. A button's tag is its place on the page from 1 to 20, and adding pageStartNum
 * gives the stage.
 */
#include "scenes/SelectStageScene.h"

#include <string>

#include "common/CommonFunction.h"
#include "common/NativeCodeLauncher.h"
#include "common/SceneFactory.h"
#include "data/GameDataManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "scenes/SceneUtil.h"

namespace velmora {

using engine::Vec2;

namespace {
constexpr engine::Color3 kOpen{255, 255, 255};
constexpr engine::Color3 kClosed{30, 30, 30};

// Normal, pressed (150) and disabled (30) looks of one picture.
std::unique_ptr<engine::MenuItem> tintedButton(const std::string& file, engine::MenuItem::Callback cb) {
    auto pressed = engine::Sprite::create(file);
    pressed->setColor({150, 150, 150});
    auto disabled = engine::Sprite::create(file);
    disabled->setColor(kClosed);
    auto item = engine::MenuItem::create(engine::Sprite::create(file), std::move(pressed), std::move(disabled),
                                         std::move(cb));
    item->setAnchorPoint({0, 0});
    return item;
}

// Four to a row, with rows going down the screen: slot 6 is column 2 of row 1, which gives {140,
// -60}.
Vec2 slotOffset(int k) { return {70.0f * (k % 4), -60.0f * (k / 4)}; }
}  // namespace

std::unique_ptr<engine::Scene> SelectStageScene::scene(const Services& services) {
    services.director().setDepthTest(false);
    return sceneWithLayer<SelectStageScene>(services, "SelectStageScene");
}

bool SelectStageScene::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    addImage(*this, "titlebg.png", {0, 0}, 1);
    addImage(*this, "blacktile.png", {0, 0}, 1);
    auto total = engine::Label::create(std::to_string(GameDataManager::getTotalScore()), "scorefontmini.fnt");
    total->setPosition({160, 460});
    addChild(std::move(total), 1);
    setUpAllButtons();
    // Read before the update below, which draws the page that this number selects.
    pageStartNum = GameDataManager::getPageStartNum();
    updateAllButtons();
    return true;
}

void SelectStageScene::setUpAllButtons() {
    auto menu = engine::Menu::create();
    auto home = CommonFunction::commonButton("backhomebtl.png", [this](engine::MenuItem* s) { goHome(s); });
    home->setPosition({133, 77});
    menu->addItem(std::move(home));
    auto next = tintedButton("nextbutton.png", [this](engine::MenuItem* s) { showNextLevels(s); });
    next->setPosition({215, 84});
    // The menu owns the item from here on; the raw pointer is kept so that updateAllButtons can
    // enable or disable it.
    nextButton = menu->addItem(std::move(next));
    auto prev = tintedButton("prevbutton.png", [this](engine::MenuItem* s) { showPrevLevels(s); });
    prev->setPosition({65, 84});
    prevButton = menu->addItem(std::move(prev));

    for (int k = 0; k < kSlots; ++k) {
        const Vec2 off = slotOffset(k);
        auto button = stageButton();
        button->setPosition(Vec2{28, 390} + off);
        // The tag starts at 1 because gotoGameScene adds it to pageStartNum to get the stage.
        menu->addItem(std::move(button), k + 1);
        auto label = engine::Label::create("0", "scorefontmini.fnt");
        label->setPosition(Vec2{55, 421} + off);
        // Label and star are children of the layer, not of the button, so the button's disabled
        // look does not reach them and updateAllButtons tints them itself. They sit above the
        // menu's z of 10.
        addChild(std::move(label), 11, kTagLabel0 + k);
        addImage(*this, "star1.png", Vec2{40, 400} + off, 12)->setTag(kTagStar0 + k);
    }
    menu->setPosition({0, 0});
    stageMenu = addChild(std::move(menu), 10);
}

std::unique_ptr<engine::MenuItem> SelectStageScene::stageButton() {
    return tintedButton("selectstagebutton.png", [this](engine::MenuItem* s) { gotoGameScene(s); });
}

// Refreshes all twenty slots from the store. On the last page, which starts at 40, slots 11 to 20
// would be stages 51 to 60: they get a blank label, no star and a disabled button, as the highest
// open stage is at most 50.
void SelectStageScene::updateAllButtons() {
    const int show = GameDataManager::getShowStageNum();
    for (int k = 0; k < kSlots; ++k) {
        const int stage = pageStartNum + k + 1;
        auto* button = stageMenu->getChildByTag<engine::MenuItem>(k + 1);
        auto* label = getChildByTag<engine::Label>(kTagLabel0 + k);
        auto* star = getChildByTag<engine::Sprite>(kTagStar0 + k);
        if (!button || !label || !star) continue;
        label->setString(stage <= 50 ? std::to_string(stage) : " ");
        const int rank = GameDataManager::getStageRanking(stage, GameDataManager::getGameScore(stage));
        if (rank >= 1 && rank <= 3) {
            star->setTexture("star" + std::to_string(rank) + ".png");
            star->setVisible(true);
        } else {
            star->setVisible(false);
        }
        const bool open = stage <= show;
        button->setEnabled(open);
        label->setColor(open ? kOpen : kClosed);
        star->setColor(open ? kOpen : kClosed);
    }
    // Next works only if the following page has an open stage: from page 0 it is off while stage
    // 20 is the highest open and on from stage 21.
    nextButton->setEnabled(pageStartNum + 20 < GameDataManager::getShowStageNum());
    prevButton->setEnabled(pageStartNum > 19);
}

void SelectStageScene::changePage() {
    updateAllButtons();
    CommonFunction::playButtonSound();
    GameDataManager::savePageStartNum(pageStartNum);
}

void SelectStageScene::showPrevLevels(engine::MenuItem*) {
    // Repeats the button's own condition, so a direct call cannot take the page below 0 either.
    if (pageStartNum <= 19) return;
    pageStartNum -= 20;
    changePage();
}

void SelectStageScene::showNextLevels(engine::MenuItem*) {
    if (pageStartNum + 20 >= GameDataManager::getShowStageNum()) return;
    pageStartNum += 20;
    changePage();
}

void SelectStageScene::gotoGameScene(engine::MenuItem* sender) {
    // The fifth button on the page starting at 20 gives stage 25.
    if (sender) CommonFunction::startGame(sender->tag() + pageStartNum);
}

void SelectStageScene::goHome(engine::MenuItem*) {
    NativeCodeLauncher::hideAstAd();
    CommonFunction::goHome();
}

}  // namespace velmora
