#include "RedrawCheck.h"

namespace desktop {

namespace {
bool sameQuad(const engine::DrawQuad& a, const engine::DrawQuad& b) {
    for (int k = 0; k < 4; ++k)
        if (a.corners[k].x != b.corners[k].x || a.corners[k].y != b.corners[k].y) return false;
    return a.texture == b.texture && a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1 && a.r == b.r &&
           a.g == b.g && a.b == b.b && a.a == b.a && a.clip.centre.x == b.clip.centre.x &&
           a.clip.centre.y == b.clip.centre.y && a.clip.radius == b.clip.radius;
}
}  // namespace

bool sameDrawList(const engine::DrawList& a, const engine::DrawList& b) {
    if (a.designSize.width != b.designSize.width || a.designSize.height != b.designSize.height ||
        a.quads.size() != b.quads.size())
        return false;
    for (size_t i = 0; i < a.quads.size(); ++i)
        if (!sameQuad(a.quads[i], b.quads[i])) return false;
    return true;
}

bool RedrawCheck::needsDraw(const engine::DrawList& game, const engine::DrawList& overlay, int w, int h) const {
    return !m_valid || w != m_w || h != m_h || !sameDrawList(game, m_game) || !sameDrawList(overlay, m_overlay);
}

void RedrawCheck::drawn(const engine::DrawList& game, const engine::DrawList& overlay, int w, int h) {
    m_game = game;
    m_overlay = overlay;
    m_w = w;
    m_h = h;
    m_valid = true;
}

}  // namespace desktop
