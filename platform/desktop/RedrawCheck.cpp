/*
 * Keeps copies of the last drawn lists and size for needsDraw to compare with; drawn() must follow
 * each draw, or the comparison uses an older frame.
 */
#include "RedrawCheck.h"

namespace desktop {

bool RedrawCheck::needsDraw(const engine::DrawList& game, const engine::DrawList& overlay, int w, int h) const {
    return !m_valid || w != m_w || h != m_h || game != m_game || overlay != m_overlay;
}

void RedrawCheck::drawn(const engine::DrawList& game, const engine::DrawList& overlay, int w, int h) {
    m_game = game;
    m_overlay = overlay;
    m_w = w;
    m_h = h;
    m_valid = true;
}

}  // namespace desktop
