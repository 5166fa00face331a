// Whether a frame must be drawn at all, and where: most frames of a room show
// exactly what the window already shows, and drawing them again (in software
// GL, a few cores' worth) changes nothing on screen; a frame where only a
// pointing hand moves changes only the hand's corner of it.
#pragma once

#include <optional>

#include "engine/DrawList.h"
#include "engine/Geometry.h"

namespace frontend {

class RedrawCheck {
public:
    // The window's picture is gone or stale (exposed, resized, shown again).
    void invalidate() { m_valid = false; }
    // False when the game's and the overlay's lists, at this drawable size,
    // are what was last drawn and the window still shows it.
    bool needsDraw(const engine::DrawList& game, const engine::DrawList& overlay, int drawableW, int drawableH) const;
    // What of the window must be drawn again for it to show these lists, in
    // design points: the bounds of every quad that changed, came or went,
    // both where it was and where it is. Nothing when the whole window must
    // be drawn (nothing shown yet, or a new size). Only meaningful when
    // needsDraw() is true.
    std::optional<engine::Rect> damage(const engine::DrawList& game, const engine::DrawList& overlay, int drawableW,
                                       int drawableH) const;
    // The drawable's size differs from the one last drawn at.
    bool isNewSize(int drawableW, int drawableH) const { return drawableW != m_w || drawableH != m_h; }
    // Remembers what was just drawn and shown.
    void drawn(const engine::DrawList& game, const engine::DrawList& overlay, int drawableW, int drawableH);

private:
    bool m_valid = false;
    engine::DrawList m_game, m_overlay;
    int m_w = 0, m_h = 0;
};

// The changed part of a list against the one before it, in design points
// (empty size when none): the quads between the longest common start and
// end, in both lists. Pixels outside them are covered by the same quads in
// the same order, so they come out the same.
engine::Rect changedBounds(const engine::DrawList& before, const engine::DrawList& after);

}  // namespace frontend
