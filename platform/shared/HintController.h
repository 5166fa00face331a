// The hint panel as the player meets it, the same on the desktop and in the
// page: it follows the stage that plays (a new stage scene, a retry too,
// starts closed), H or the button shows the next step and closes after the
// last, the × closes it, a press on the panel is the next step, and none of
// these presses reaches the game. What differs between the two is handed in:
// where the steps and pictures come from (HintFiles), which stage plays and
// what is told of each change (HintProgram). Both draw the panel with the
// shared Overlay.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include "engine/Geometry.h"

namespace frontend {

class HintFiles;
class Hints;
class Overlay;

enum class HintChange {
    Shown,          // a press showed a step (or that there is none)
    Closed,         // the player closed it: the ×, or a press after the last step
    ClosedByStage,  // another stage scene began while it showed
    Moved,          // a finger dragged it, or lifted off it without a tap
};

class HintProgram {
public:
    virtual ~HintProgram() = default;
    // The stage playing (0: none, as on the title or the result panel) and
    // its scene, which tells a retry from the same stage.
    virtual int playingStage(const void*& scene) = 0;
    virtual void hintChanged(const Hints& hints, HintChange change) = 0;
};

class HintController {
public:
    // On a touch screen a finger must move this far (design points) before it drags the panel.
    static constexpr float kPanelDragPoints = 6;

    // Runs `overlay`'s hints, its pictures taken from `files`; the book is
    // read once the steps file is at hand. `log` hears what is wrong with it.
    HintController(Overlay& overlay, HintFiles& files, HintProgram& program, std::ostream& log);

    // The steps file, when it is at hand and not read yet (the page asks for it here).
    void loadBook();
    // Each frame and before each press: the book, and the stage playing.
    void followStage();
    // H or the hint button.
    void press();
    // A press going down at `design` (design points): true when the button,
    // the × or the open panel takes it. With `finger`, a press on the panel
    // only holds it: the finger drags the panel, and shows the next step as
    // it lifts if it never moved (fingerMoved, fingerLifted).
    bool claim(engine::Vec2 design, std::optional<int64_t> finger = std::nullopt);

    enum class Drag { NotHeld, Held, Dragged };
    // A finger moved to height `designY` on a screen `designHeight` high.
    Drag fingerMoved(int64_t finger, float designY, float designHeight);
    // True when it was the panel's finger. `ended`: lifted, not cancelled.
    bool fingerLifted(int64_t finger, bool ended);

private:
    Hints& hints();

    Overlay& m_overlay;
    HintFiles& m_files;
    HintProgram& m_program;
    std::ostream& m_log;
    bool m_bookRead = false;
    struct PanelFinger {
        int64_t id;
        float y;  // design points, where it was last
        bool dragged;
    };
    std::optional<PanelFinger> m_panelFinger;
};

// The presses the overlay took as they went down (on the hint button, its
// panel, the settings, a veil): their moves and lifts are its too, and reach
// no stage.
class ClaimedPresses {
public:
    enum class Kind { Button, Finger };
    void claim(Kind kind, int64_t id) { m_ids.insert({kind, id}); }
    bool holds(Kind kind, int64_t id) const { return m_ids.count({kind, id}) > 0; }
    // The lift of a press: true, and forgotten, when the press was claimed.
    bool release(Kind kind, int64_t id) { return m_ids.erase({kind, id}) > 0; }

private:
    std::set<std::pair<Kind, int64_t>> m_ids;
};

}  // namespace frontend
