// The scene wrapper every screen has: a new layer of class T, handed the
// game's services and run through its creation step, in a new scene named
// after the class (the replay log prints the name). Nothing when the layer's
// creation fails.
#pragma once

#include <memory>

#include "engine/Scene.h"

namespace velmora {

class Services;

template <class T>
std::unique_ptr<engine::Scene> sceneWithLayer(const Services& services, const char* name) {
    auto layer = std::make_unique<T>();
    layer->useServices(services);
    if (!layer->init()) return nullptr;
    auto scene = engine::Scene::create(name);
    scene->addChild(std::move(layer));
    return scene;
}

}  // namespace velmora
