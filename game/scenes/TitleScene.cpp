/*
 * Builds the title screen and leads from it to the stage select. A touch that begins inside the
 * start zone goes straight to menuChangeScene, with no menu item involved; the menu holds only the
 * share button and, in Japanese, the walkthrough and other-games buttons. The host is told to show
 * its campaign at the end of init and to hide it when the stage select is opened, so the two
 * commands must stay paired.
 */
#include "scenes/TitleScene.h"

#include "common/CommonFunction.h"
#include "common/LaunchSettings.h"
#include "common/NativeCodeLauncher.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "common/SceneFactory.h"
#include "scenes/SceneUtil.h"
#include "scenes/SelectStageScene.h"

namespace velmora {

std::unique_ptr<engine::Scene> TitleScene::scene(const Services& services) {
    services.director().setDepthTest(false);
    return sceneWithLayer<TitleScene>(services, "TitleScene");
}

bool TitleScene::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);

    engine::Sprite* hand = addImage(*this, "d1_2.png", {115, 185}, 2);
    // Each nudge takes 0.7 s and ends where it began, so the hand does not drift. After 1500 of
    // them, about 17 minutes, it rests.
    hand->runAction(engine::repeat(
        engine::sequence(engine::moveTo(0.2f, {110, 190}), engine::moveTo(0.5f, {115, 185})), 1500));

    auto menu = engine::Menu::create();
    auto share = CommonFunction::commonButton("sharebt.png", [this](engine::MenuItem* s) { sendIntent(s); });
    share->setPosition({93, CommonFunction::is4inchHD() ? 467.0f : 390.0f});
    menu->addItem(std::move(share));
    if (CommonFunction::isJapanese()) {
        auto wt = CommonFunction::commonButton("walkt.png", [this](engine::MenuItem* s) { jumpToWT(s); });
        wt->setPosition({7, 68});
        menu->addItem(std::move(wt));
        auto other = CommonFunction::commonButton("othergamejp.png", [this](engine::MenuItem* s) { showOtherGame(s); });
        other->setPosition({167, 68});
        menu->addItem(std::move(other));
    }
    menu->setPosition({0, 0});
    addChild(std::move(menu), 1);

    // Added last but with z 0, which keeps it behind the menu at 1 and the hand at 2.
    addImage(*this, "titlebg.png", {0, 0}, 0);
    setTouchMode(engine::TouchMode::Single);
    setTouchEnabled(true);
    NativeCodeLauncher::sendCommand("showCampaign");
    return true;
}

// The lower bounds are excluded and the upper ones included: x 82 misses, x 228 hits.
bool TitleScene::inStartZone(engine::Vec2 p) { return p.x > 82 && p.x <= 228 && p.y > 138 && p.y <= 378; }

bool TitleScene::touchBegan(const engine::Touch& touch) {
    if (inStartZone(touch.location())) menuChangeScene(nullptr);
    return true;
}

void TitleScene::backKeyPressed() { NativeCodeLauncher::sendCommand("ExitAd"); }

void TitleScene::menuChangeScene(engine::MenuItem*) {
    CommonFunction::playSound("se_kacha");
    services().director().replaceSceneWithFade(SelectStageScene::scene(services()), 0.2f);
    NativeCodeLauncher::sendCommand("hideCampaign");
}

// Passes no message, unlike the ending, which shares its totals.
void TitleScene::sendIntent(engine::MenuItem*) { NativeCodeLauncher::shareAction(std::nullopt); }

void TitleScene::jumpToWT(engine::MenuItem*) { NativeCodeLauncher::launchUrl(walkthroughUrl(services())); }

void TitleScene::showOtherGame(engine::MenuItem*) { CommonFunction::showOthergame(); }

}  // namespace velmora
