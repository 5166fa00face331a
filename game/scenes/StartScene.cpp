#include "scenes/StartScene.h"

#include <cctype>
#include <string>

#include "common/CommonFunction.h"
#include "common/NativeCodeLauncher.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "common/SceneFactory.h"
#include "scenes/SceneUtil.h"
#include "scenes/TitleScene.h"

namespace velmora {

namespace {
// A stage's own pictures are named d<stage>..., as d1_0.png, d24_3.png, d43.png.
bool isRoomPicture(const std::string& file) {
    return file.size() > 1 && file[0] == 'd' && std::isdigit(static_cast<unsigned char>(file[1]));
}
}  // namespace

std::unique_ptr<engine::Scene> StartScene::scene(const Services& services) {
    return sceneWithLayer<StartScene>(services, "StartScene");
}

const std::vector<std::string>& StartScene::pictures() {
    static const std::vector<std::string> files = {"titlebg.png", "blacktile.png", "preloader_0.png",
                                                   "preloader_1.png"};
    return files;
}

bool StartScene::init() {
    if (!Layer::init()) return false;
    // The bar shows for 2.1 s anyway: the pictures of every screen but the
    // rooms are decoded meanwhile. A room's own come when it is entered, during
    // its fade, so they are held only from then on.
    services().director().preloadPictures([](const std::string& f) { return !isRoomPicture(f); });
    CommonFunction::setUpSound();
    const std::vector<std::string>& files = pictures();
    addImage(*this, files[0], {0, 0}, 0);
    addImage(*this, files[1], {0, 0}, 1);
    engine::Sprite* frame = addImage(*this, files[2], {63, 268}, 2);
    engine::Sprite* bar = addImage(*this, files[3], {83, 271}, 3);
    bar->setScaleX(0);
    bar->runAction(engine::sequence(engine::scaleTo(1.6f, 1.0f), engine::fadeOut(0.3f)));
    frame->runAction(engine::sequence(engine::delay(1.6f), engine::fadeOut(0.3f)));
    NativeCodeLauncher::startAd();
    scheduleOnce([this] { gotoTitleScene(nullptr); }, 2.1f);
    return true;
}

void StartScene::gotoTitleScene(engine::MenuItem*) {
    services().director().replaceScene(TitleScene::scene(services()));
}

}  // namespace velmora
