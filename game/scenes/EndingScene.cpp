/*
 * Shows the ending's totals and its three buttons. init reads the totals from the saved scores
 * into the members, draws them, and builds the menu; getShareMSG later formats the same members,
 * so it needs init to have run. The ad is shown once the transition in has finished and hidden
 * again on the way home, which the home button and the back key share.
 */
#include "scenes/EndingScene.h"

#include <cstdio>

#include "common/CommonFunction.h"
#include "common/NativeCodeLauncher.h"
#include "common/SceneFactory.h"
#include "data/GameDataManager.h"
#include "engine/Label.h"
#include "scenes/SceneUtil.h"

namespace velmora {

std::unique_ptr<engine::Scene> EndingScene::scene(const Services& services) {
    return sceneWithLayer<EndingScene>(services, "EndingScene");
}

bool EndingScene::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    const bool tall = CommonFunction::is4inchHD();
    // Taller screens move the pictures and numbers up by 50 points. The top buttons move by 80
    // instead, from 435 to 515, and the other-games button stays at 72.
    const float off = tall ? 50 : 0;
    addImage(*this, "titlebg.png", {0, 0}, 0);
    addImage(*this, "blacktile.png", {0, 0}, 1);
    addImage(*this, "end_0.png", {52, 250 + off}, 2);

    // Only verified bests count here, while the stars below come from the raw stored points, so a
    // best that fails its check can add stars but no score.
    totalScore = GameDataManager::getTotalScore();
    totalStars = GameDataManager::getTotalMyStar();
    // Three stars for each of 50 stages makes 150.
    maxStars = GameDataManager::getMaxStageNow() * 3;

    auto addNumber = [this](int value, engine::Vec2 pos) {
        auto l = engine::Label::create("0", "scorefont.fnt");
        l->setString(std::to_string(value));
        l->setPosition(pos);
        addChild(std::move(l), 2);
    };
    addNumber(totalScore, {160, 336 + off});
    addNumber(maxStars, {190, 270 + off});
    addNumber(totalStars, {130, 270 + off});
    // Anchored at its lower-right corner, so the right edge stays at x 310 whichever language's
    // picture is used.
    addImage(*this, CommonFunction::isJapanese() ? "end_1.png" : "end_2.png", {310, 140 + off}, 2, {1, 0});

    auto menu = engine::Menu::create();
    const float buttonY = tall ? 515 : 435;
    auto home = CommonFunction::commonButton("backhomebt.png", [this](engine::MenuItem* s) { gotoTitleScene(s); });
    home->setPosition({5, buttonY});
    menu->addItem(std::move(home));
    auto other = CommonFunction::commonButton(CommonFunction::isJapanese() ? "othergamejp.png" : "othergame.png",
                                              [this](engine::MenuItem* s) { showOtherGame(s); });
    other->setPosition({165, 72});
    menu->addItem(std::move(other));
    auto share = CommonFunction::commonButton("sharebt.png", [this](engine::MenuItem* s) { shareAll(s); });
    share->setPosition({180, buttonY});
    menu->addItem(std::move(share));
    menu->setPosition({0, 0});
    addChild(std::move(menu), 3);
    return true;
}

void EndingScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    NativeCodeLauncher::showAstAd();
}

// The sender is not used, which lets the back key pass null.
void EndingScene::gotoTitleScene(engine::MenuItem*) {
    NativeCodeLauncher::hideAstAd();
    CommonFunction::goHome();
}

void EndingScene::showOtherGame(engine::MenuItem*) { CommonFunction::showOthergame(); }

std::string EndingScene::getShareMSG() const {
    char buf[256];
    // snprintf cuts the text to 255 characters and still ends it with a zero, so a long share
    // title loses its tail rather than overrunning the buffer.
    std::snprintf(buf, sizeof buf, "Total Score: %d Star: %d / %d %s", totalScore, totalStars, maxStars,
                  CommonFunction::shareTitle().c_str());
    return buf;
}

void EndingScene::shareAll(engine::MenuItem*) { NativeCodeLauncher::shareAction(getShareMSG()); }

}  // namespace velmora
