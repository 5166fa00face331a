#include "app/StageDispatch.h"

#include "scenes/EndingScene.h"
#include "stages/Stages.h"

namespace velmora {

namespace {
using SceneFactory = std::unique_ptr<engine::Scene> (*)();

// Index = stage number; 0 is unused and 51 is the ending.
constexpr SceneFactory kScenes[kEndingNumber + 1] = {
    nullptr,
    &GameScene1::scene,  &GameScene2::scene,  &GameScene3::scene,  &GameScene4::scene,  &GameScene5::scene,
    &GameScene6::scene,  &GameScene7::scene,  &GameScene8::scene,  &GameScene9::scene,  &GameScene10::scene,
    &GameScene11::scene, &GameScene12::scene,
    // Stages 13 to 50 are still being built.
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    &EndingScene::scene,
};
static_assert(sizeof(kScenes) / sizeof(kScenes[0]) == kEndingNumber + 1);
}  // namespace

std::unique_ptr<engine::Scene> makeStageScene(int number) {
    if (number < 1 || number > kEndingNumber || !kScenes[number]) return nullptr;
    return kScenes[number]();
}

}  // namespace velmora
