// What one frame draws: textured quads in design points, back to front.
#pragma once

#include <vector>

#include "Geometry.h"
#include "TextureCache.h"

namespace engine {

// Only what lies within `radius` of `centre` (design points) is drawn; a radius
// of 0 or less draws the whole quad.
struct ClipCircle {
    Vec2 centre;
    float radius = 0;
    constexpr bool active() const { return radius > 0; }
    bool operator==(const ClipCircle&) const = default;
};

struct DrawQuad {
    const Texture* texture = nullptr;  // nullptr: a solid colour
    Vec2 corners[4];                   // bottom-left, bottom-right, top-right, top-left
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coords, v from the image's top
    float r = 1, g = 1, b = 1, a = 1;
    ClipCircle clip;
    bool operator==(const DrawQuad&) const = default;
};

struct DrawList {
    Size designSize;
    std::vector<DrawQuad> quads;
    bool operator==(const DrawList&) const = default;
};

}  // namespace engine
