/*
 * Turns key, mouse and finger presses into steps of the hint panel. The panel's state lives in the
 * overlay's Hints; kept here are whether the book was read and which finger holds the panel. press
 * and claim call followStage first, so that they act on the scene now playing, and followStage in
 * turn retries the book. hintChanged is called after the state has changed, so the program sees
 * the new one.
 */
#include "HintController.h"

#include <cmath>

#include "HintFiles.h"
#include "Hints.h"
#include "Overlay.h"

namespace frontend {

HintController::HintController(Overlay& overlay, HintFiles& files, HintProgram& program, std::ostream& log)
    : m_overlay(overlay), m_files(files), m_program(program), m_log(log) {
    // The lambda holds a reference to `files`, which must outlive the overlay's use of it.
    m_overlay.setPictureSource([&files](const std::string& file) { return files.picture(file); });
}

Hints& HintController::hints() { return m_overlay.hints(); }

void HintController::loadBook() {
    if (m_bookRead) return;
    const std::optional<std::string> text = m_files.stepsText();
    // No text yet leaves m_bookRead false, so the next frame or press asks again.
    if (!text) return;
    m_bookRead = true;
    int skipped = 0, cut = 0;
    hints().setBook(HintBook::parse(*text, &skipped, &cut));
    if (skipped)
        m_log << "velmora: " << skipped << " line(s) of " << HintBook::kFile << " are no hint step and were skipped\n";
    if (cut)
        m_log << "velmora: " << cut << " hint text(s) of " << HintBook::kFile << " are longer than "
              << HintBook::kMaxText << " bytes and were cut\n";
    if (hints().book().empty()) m_log << "velmora: the hints' steps file holds no step\n";
}

void HintController::followStage() {
    loadBook();
    const void* scene = nullptr;
    const int stage = m_program.playingStage(scene);
    // Read before setStage, which closes the panel when the scene changed.
    const bool wasOpen = hints().isOpen();
    hints().setStage(stage, scene);
    if (wasOpen && !hints().isOpen()) m_program.hintChanged(hints(), HintChange::ClosedByStage);
}

void HintController::press() {
    followStage();
    if (!hints().showsButton()) return;
    hints().press();
    m_program.hintChanged(hints(), hints().isOpen() ? HintChange::Shown : HintChange::Closed);
}

bool HintController::claim(engine::Vec2 design, std::optional<int64_t> finger) {
    followStage();
    switch (hints().hit(design)) {
    case Hints::Hit::None: return false;
    case Hints::Hit::Close:
        hints().close();
        m_program.hintChanged(hints(), HintChange::Closed);
        return true;
    case Hints::Hit::Panel:
        if (finger) {
            m_panelFinger = PanelFinger{*finger, design.y, false};
            return true;
        }
        [[fallthrough]];
    case Hints::Hit::Button: press(); return true;
    }
    return false;
}

HintController::Drag HintController::fingerMoved(int64_t finger, float designY, float designHeight) {
    if (!m_panelFinger || m_panelFinger->id != finger) return Drag::NotHeld;
    const float dy = designY - m_panelFinger->y;
    // y stays at the press until the threshold is reached, so slow moves add up: from 100, moves
    // to 103 and 105 are held, and 107 drags the panel by the whole 7.
    if (!m_panelFinger->dragged && std::abs(dy) < kPanelDragPoints) return Drag::Held;
    m_panelFinger->dragged = true;
    m_panelFinger->y = designY;
    hints().dragPanel(dy, designHeight);
    return Drag::Dragged;
}

bool HintController::fingerLifted(int64_t finger, bool ended) {
    if (!m_panelFinger || m_panelFinger->id != finger) return false;
    // If a new scene closed the panel under the finger, the lift must not open it again.
    const bool tapped = !m_panelFinger->dragged && ended && hints().isOpen();
    m_panelFinger.reset();
    if (tapped) press();
    else m_program.hintChanged(hints(), HintChange::Moved);
    return true;
}

}  // namespace frontend
