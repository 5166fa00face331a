// Whether a frame must be drawn at all: most frames of a room show exactly
// what the window already shows, and drawing them again (in software GL, a
// few cores' worth) changes nothing on screen.
#pragma once

#include "engine/DrawList.h"

namespace desktop {

class RedrawCheck {
public:
    // The window's picture is gone or stale (exposed, resized, shown again).
    void invalidate() { m_valid = false; }
    // False when the game's and the overlay's lists, at this drawable size,
    // are what was last drawn and the window still shows it.
    bool needsDraw(const engine::DrawList& game, const engine::DrawList& overlay, int drawableW, int drawableH) const;
    // Remembers what was just drawn and shown.
    void drawn(const engine::DrawList& game, const engine::DrawList& overlay, int drawableW, int drawableH);

private:
    bool m_valid = false;
    engine::DrawList m_game, m_overlay;
    int m_w = 0, m_h = 0;
};

}  // namespace desktop
