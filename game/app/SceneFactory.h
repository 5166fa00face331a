// The scene wrapper every screen has: a new layer of class T, run through its
// creation step, in a new scene named after the class (the replay log prints
// the name). Nothing when the layer's creation fails.
#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace velmora {

template <class T>
std::unique_ptr<engine::Scene> sceneWithLayer(const char* name) {
    auto layer = engine::createLayer<T>();
    if (!layer) return nullptr;
    auto scene = engine::Scene::create(name);
    scene->addChild(std::move(layer));
    return scene;
}

}  // namespace velmora
