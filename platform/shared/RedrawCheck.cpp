/*
 * Compares the quad lists about to be drawn with those last drawn, to tell whether a frame is
 * needed and which rectangle of it. The caller asks needsDraw(), then damage(), and calls drawn()
 * after drawing; that copies both lists as the next baseline, so skipping it leaves later answers
 * based on an older picture.
 */
#include "RedrawCheck.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

struct Bounds {
    // Starts inside out, so the first corner sets all four sides and adding empty bounds changes
    // nothing.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void add(const engine::DrawQuad& q) {
        for (const engine::Vec2& c : q.corners) {
            x0 = std::min(x0, c.x);
            y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x);
            y1 = std::max(y1, c.y);
        }
    }
    void add(const Bounds& b) {
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
    engine::Rect rect() const {
        if (!(x0 <= x1 && y0 <= y1)) return {};
        return {{x0, y0}, {x1 - x0, y1 - y0}};
    }
};

Bounds changed(const std::vector<engine::DrawQuad>& a, const std::vector<engine::DrawQuad>& b) {
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    // Counted within what the head left over, so no quad is matched twice: A B against A B B gives
    // head 2, tail 0, and the added B is reported.
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    Bounds out;
    // Equal lengths: a quad changed in place leaves its neighbours as they were.
    if (a.size() == b.size()) {
        for (size_t i = head; i < a.size() - tail; ++i)
            if (!(a[i] == b[i])) {
                out.add(a[i]);
                out.add(b[i]);
            }
        return out;
    }
    // A B C against A X B C has head 1 and tail 2, leaving just X.
    for (size_t i = head; i < a.size() - tail; ++i) out.add(a[i]);
    for (size_t i = head; i < b.size() - tail; ++i) out.add(b[i]);
    return out;
}

}  // namespace

engine::Rect changedBounds(const engine::DrawList& before, const engine::DrawList& after) {
    return changed(before.quads, after.quads).rect();
}

bool RedrawCheck::needsDraw(const engine::DrawList& game, const engine::DrawList& overlay, int w, int h) const {
    return !m_valid || w != m_w || h != m_h || game != m_game || overlay != m_overlay;
}

std::optional<engine::Rect> RedrawCheck::damage(const engine::DrawList& game, const engine::DrawList& overlay, int w,
                                                int h) const {
    // A new design size moves every point on the window, so old and new bounds cannot be compared.
    if (!m_valid || w != m_w || h != m_h || game.designSize != m_game.designSize) return std::nullopt;
    Bounds b = changed(m_game.quads, game.quads);
    b.add(changed(m_overlay.quads, overlay.quads));
    return b.rect();
}

void RedrawCheck::drawn(const engine::DrawList& game, const engine::DrawList& overlay, int w, int h) {
    m_game = game;
    m_overlay = overlay;
    m_w = w;
    m_h = h;
    m_valid = true;
}

}  // namespace frontend
