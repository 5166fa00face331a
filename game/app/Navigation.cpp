/*
 * Builds the next screen and hands it to the director with a fade.
 */
#include "app/Navigation.h"

#include "app/StageDispatch.h"
#include "engine/Director.h"
#include "scenes/TitleScene.h"

namespace velmora {

namespace {
// It keeps nothing: one for the process serves every director.
const Navigation kNavigation;
}  // namespace

void Navigation::goHome(const Services& services) const {
    services.playButtonSound();
    services.director().replaceSceneWithFade(TitleScene::scene(services), 0.2f);
}

void Navigation::startGame(const Services& services, int stage) const {
    // Played before the number is checked, so a number without a scene still clicks but leaves the
    // running scene alone.
    services.playButtonSound();
    std::unique_ptr<engine::Scene> scene = makeStageScene(services, stage);
    if (!scene) return;
    services.director().replaceSceneWithFade(std::move(scene), 1.0f);
}

// The pointer stays valid for the whole process, however long the services are kept.
Services gameServices(engine::Director& director) { return Services(director, &kNavigation); }

}  // namespace velmora
