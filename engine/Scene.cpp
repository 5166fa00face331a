/*
 * Places a scene by its origin, sizes it on joining a runtime and finds its first Layer child.
 */
#include "Scene.h"

#include "Layer.h"

namespace engine {

Scene::Scene(std::string name) : m_name(std::move(name)) { setIgnoresAnchor(true); }

void Scene::onBound() { fillDesignSize(); }

Layer* Scene::mainLayer() const {
    for (const auto& c : children())
        if (auto* l = dynamic_cast<Layer*>(c.get())) return l;
    return nullptr;
}

}  // namespace engine
