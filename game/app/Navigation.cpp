/*
 * Plays the button sound, then has the director fade to a newly made scene.
 */
#include "app/Navigation.h"

#include "app/CommonFunction.h"
#include "app/StageDispatch.h"
#include "engine/Director.h"
#include "scenes/TitleScene.h"

namespace velmora {

void Navigation::goHome() {
    CommonFunction::playButtonSound();
    CommonFunction::director()->replaceSceneWithFade(TitleScene::scene(), 0.2f);
}

void Navigation::startGame(int stage) {
    CommonFunction::playButtonSound();
    std::unique_ptr<engine::Scene> scene = makeStageScene(stage);
    // The ending's factory also gives null when its layer fails; the scene on show then stays.
    if (!scene) return;
    CommonFunction::director()->replaceSceneWithFade(std::move(scene), 1.0f);
}

}  // namespace velmora
