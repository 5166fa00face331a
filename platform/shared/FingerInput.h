// Turns mouse buttons and touch-screen fingers into the touch events a phone
// would deliver, in the game's frame pixels (origin top-left, y down).
//
// - Left button: finger 0.
// - Right button: a pinned finger (ids 1000 up). It goes down where pressed,
//   follows a right drag and stays down after the release. A right press on a
//   pinned finger grabs it: a drag moves it, a click without movement lifts it.
// - Touch screen: one finger each, ids 1 up, for as long as it is down.
//
// Moves that reach us one finger at a time (SDL sends one motion event per
// finger) are gathered into one set until a finger moves a second time or
// another kind of event comes, as a phone's move event carries every finger.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Director.h"
#include "engine/Touch.h"

namespace frontend {

struct FingerEvent {
    engine::TouchPhase phase;
    std::vector<engine::RawTouch> touches;
};

struct PinnedFinger {
    int id;
    engine::Vec2 px;
};

class FingerInput {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kFirstPinned = 1000;
    static constexpr int kFirstTouch = 1;

    // A right press within `grabRadiusPx` of a pinned finger grabs it; it
    // counts as a drag once the pointer has gone `dragThresholdPx` away.
    void setDistances(float grabRadiusPx, float dragThresholdPx);

    void leftDown(engine::Vec2 px);
    void leftUp(engine::Vec2 px);
    void rightDown(engine::Vec2 px);
    void rightUp(engine::Vec2 px);
    void mouseMoved(engine::Vec2 px);

    void fingerDown(int64_t deviceFinger, engine::Vec2 px);
    void fingerMoved(int64_t deviceFinger, engine::Vec2 px);
    void fingerUp(int64_t deviceFinger, engine::Vec2 px);

    // The window lost the pointer (focus gone, app to the background): the
    // held mouse finger and every touch-screen finger are cancelled. Pinned
    // fingers stay down, as the player left them.
    void cancelHeld();

    // Everything since the last call, in order; pending moves are closed.
    std::vector<FingerEvent> takeEvents();
    const std::vector<PinnedFinger>& pinned() const { return m_pinned; }
    bool isMouseFingerDown() const { return m_leftDown; }

private:
    struct Drag {
        int id = -1;
        bool grabbedExisting = false;
        bool moved = false;
        engine::Vec2 pressPx;
        engine::Vec2 offsetPx;  // finger minus pointer, so a grabbed finger does not jump
    };
    void emit(engine::TouchPhase phase, std::vector<engine::RawTouch> touches);
    void addMove(int id, engine::Vec2 px);
    void setMouseMove(int id, engine::Vec2 px);
    void flushMoves();
    PinnedFinger* pinnedById(int id);
    int freePinnedId() const;

    float m_grabRadius = 24, m_dragThreshold = 4;
    bool m_leftDown = false;
    engine::Vec2 m_leftPx;
    std::vector<PinnedFinger> m_pinned;
    Drag m_drag;
    std::map<int64_t, int> m_touchIds;           // device finger -> our id
    std::map<int, engine::Vec2> m_touchPx;       // our id -> last position
    std::vector<engine::RawTouch> m_pendingMoves;
    bool m_mouseMovesPending = false;  // m_pendingMoves holds this frame's pointer motion
    std::vector<FingerEvent> m_events;
};

// Apply queued finger events to the director in order.
void queueFingerEvents(engine::Director& director, const std::vector<FingerEvent>& events);

}  // namespace frontend
