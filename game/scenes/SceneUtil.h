// Small helpers the front-end scenes share.
#pragma once

#include <string>

#include "common/Piece.h"

namespace velmora {

// A picture anchored at its lower-left corner.
inline engine::Sprite* addImage(engine::Node& parent, const std::string& file, engine::Vec2 position, int z,
                                engine::Vec2 anchor = {0, 0}) {
    return addPiece(parent, {.image = file.c_str(), .position = position, .anchor = anchor, .z = z});
}

}  // namespace velmora
