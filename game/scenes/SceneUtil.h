// Small helpers the front-end scenes share.
#pragma once

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace velmora {

// A picture anchored at its lower-left corner.
inline engine::Sprite* addImage(engine::Node& parent, const std::string& file, engine::Vec2 position, int z,
                                engine::Vec2 anchor = {0, 0}) {
    auto s = engine::Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(position);
    return parent.addChild(std::move(s), z);
}

}  // namespace velmora
