/*
 * Turns a stage number into a newly built scene through a table of factory functions. The number
 * is also the picture group: it is current in the texture cache while the factory runs, and the
 * finished scene is marked with it. The caller owns the scene and has to show it.
 */
#include "app/StageDispatch.h"

#include "common/Services.h"
#include "engine/Director.h"
#include "scenes/EndingScene.h"
#include "stages/Stages.h"

namespace velmora {

namespace {
using SceneFactory = std::unique_ptr<engine::Scene> (*)(const Services&);

// Index = stage number; 0 is unused and 51 is the ending.
constexpr SceneFactory kScenes[kEndingNumber + 1] = {
    nullptr,
    &GameScene1::scene,  &GameScene2::scene,  &GameScene3::scene,  &GameScene4::scene,  &GameScene5::scene,
    &GameScene6::scene,  &GameScene7::scene,  &GameScene8::scene,  &GameScene9::scene,  &GameScene10::scene,
    &GameScene11::scene,  &GameScene12::scene,  &GameScene13::scene,  &GameScene14::scene,  &GameScene15::scene,
    &GameScene16::scene,  &GameScene17::scene,  &GameScene18::scene,  &GameScene19::scene,  &GameScene20::scene,
    &GameScene21::scene,  &GameScene22::scene,  &GameScene23::scene,  &GameScene24::scene,  &GameScene25::scene,
    &GameScene26::scene,  &GameScene27::scene,  &GameScene28::scene,  &GameScene29::scene,  &GameScene30::scene,
    &GameScene31::scene,  &GameScene32::scene,  &GameScene33::scene,  &GameScene34::scene,  &GameScene35::scene,
    &GameScene36::scene,  &GameScene37::scene,  &GameScene38::scene,  &GameScene39::scene,  &GameScene40::scene,
    &GameScene41::scene,  &GameScene42::scene,  &GameScene43::scene,  &GameScene44::scene,  &GameScene45::scene,
    &GameScene46::scene,  &GameScene47::scene,  &GameScene48::scene,  &GameScene49::scene,  &GameScene50::scene,
    &EndingScene::scene,
};
static_assert(sizeof(kScenes) / sizeof(kScenes[0]) == kEndingNumber + 1);
}  // namespace

std::unique_ptr<engine::Scene> makeStageScene(const Services& services, int number) {
    // The range is tested before the table is read, so -1 or 52 never indexes it. The last test
    // covers an entry without a factory, since array elements left out of the initializer are
    // null.
    if (number < 1 || number > kEndingNumber || !kScenes[number]) return nullptr;
    // The pictures a stage asks for are its own unless another scene asks for
    // them too: leaving it for anything but itself lets them go.
    engine::TextureCache& textures = services.director().textures();
    const int before = textures.group();
    // Set before the factory runs, because the pictures are asked for while the scene is being
    // built. With group 7 current, building stage 8 switches to 8 and then back to 7.
    textures.setGroup(number);
    std::unique_ptr<engine::Scene> scene = kScenes[number](services);
    // Restored before the result is looked at, so a factory that returns nothing does not leave
    // its group current.
    textures.setGroup(before);
    if (scene) scene->setPictureGroup(number);
    return scene;
}

}  // namespace velmora
