// The box a dragged piece's centre may travel in, edges included. A finger
// that overshoots puts the piece exactly on the nearest edge or corner, so a
// rule that waits for a corner can compare for equality.
#pragma once

#include <algorithm>

#include "engine/Geometry.h"

namespace velmora {

struct DragBox {
    engine::Vec2 min, max;

    constexpr engine::Vec2 clamp(engine::Vec2 p) const {
        return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
    }
};

}  // namespace velmora
