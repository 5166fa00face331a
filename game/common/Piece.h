// A picture placed in a scene: a row of a room's table, or one element of a
// screen's layout. Every screen adds its pictures through addPiece.
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace velmora {

struct Piece {
    int tag = engine::Node::kNoTag;
    const char* image = "";
    engine::Vec2 position;
    engine::Vec2 anchor{0.5f, 0.5f};
    int z = 0;
    bool shown = true;
    int opacity = 255;
    float scale = 1;
    float rotation = 0;
    engine::Rect frame{};  // the part of the picture shown, from its top-left corner; all of it when empty

    // Copies with one thing changed, for a standard piece placed differently.
    constexpr Piece withTag(int t) const { Piece p = *this; p.tag = t; return p; }
    constexpr Piece withX(float x) const { Piece p = *this; p.position.x = x; return p; }
    constexpr Piece withOpacity(int o) const { Piece p = *this; p.opacity = o; return p; }
    constexpr Piece withScale(float k) const { Piece p = *this; p.scale = k; return p; }
    constexpr Piece withZ(int order) const { Piece p = *this; p.z = order; return p; }
    constexpr Piece withShown(bool visible) const { Piece p = *this; p.shown = visible; return p; }
};

// Adds the picture to `parent` with its tag and z; returns it to keep looking at.
inline engine::Sprite* addPiece(engine::Node& parent, const Piece& p) {
    auto s = p.frame.size.width > 0 ? engine::Sprite::create(p.image, p.frame) : engine::Sprite::create(p.image);
    s->setAnchorPoint(p.anchor);
    s->setPosition(p.position);
    s->setVisible(p.shown);
    s->setOpacity(static_cast<uint8_t>(p.opacity));
    s->setScale(p.scale);
    s->setRotation(p.rotation);
    return parent.addChild(std::move(s), p.z, p.tag);
}

}  // namespace velmora
