/*
 * Gathers mouse and touch-screen input into a queue of touch events, which takeEvents hands over
 * and queueFingerEvents passes to the director. Moves wait in m_pendingMoves; the other phases go
 * through emit, which closes the waiting moves first, so the queue keeps the order of the input.
 * Mouse motions overwrite their waiting entry, while a second move of one touch-screen finger
 * starts a new event. Mouse motions keep merging until something closes the pending set, so
 * takeEvents has to be called once a frame for the merge to span one frame.
 */
#include "FingerInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace frontend {

using engine::RawTouch;
using engine::TouchPhase;
using engine::Vec2;

namespace {
float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void FingerInput::setDistances(float grabRadiusPx, float dragThresholdPx) {
    m_grabRadius = grabRadiusPx;
    m_dragThreshold = dragThresholdPx;
}

void FingerInput::emit(TouchPhase phase, std::vector<RawTouch> touches) {
    flushMoves();
    m_events.push_back({phase, std::move(touches)});
}

void FingerInput::addMove(int id, Vec2 px) {
    // Two moves of one finger are two events, never merged into one.
    const bool already = std::any_of(m_pendingMoves.begin(), m_pendingMoves.end(),
                                     [id](const RawTouch& t) { return t.id == id; });
    if (already) flushMoves();
    m_pendingMoves.push_back({id, px.x, px.y});
}

void FingerInput::flushMoves() {
    m_mouseMovesPending = false;
    if (m_pendingMoves.empty()) return;
    m_events.push_back({TouchPhase::Moved, std::move(m_pendingMoves)});
    // A moved-from vector has no guaranteed content, so it is emptied before the next move is
    // added.
    m_pendingMoves.clear();
}

std::vector<FingerEvent> FingerInput::takeEvents() {
    flushMoves();
    return std::exchange(m_events, {});
}

// The pointer goes into m_pinned and holds only until a finger is added or erased.
PinnedFinger* FingerInput::pinnedById(int id) {
    auto it = std::find_if(m_pinned.begin(), m_pinned.end(), [id](const PinnedFinger& p) { return p.id == id; });
    return it == m_pinned.end() ? nullptr : &*it;
}

// Gives the lowest free number from 1000 up: with 1000 and 1002 down it is 1001, so the id of a
// lifted finger is used again.
int FingerInput::freePinnedId() const {
    for (int id = kFirstPinned;; ++id)
        if (std::none_of(m_pinned.begin(), m_pinned.end(), [id](const PinnedFinger& p) { return p.id == id; }))
            return id;
}

void FingerInput::leftDown(Vec2 px) {
    if (m_leftDown) return;
    m_leftDown = true;
    m_leftPx = px;
    emit(TouchPhase::Began, {{kMouseFinger, px.x, px.y}});
}

void FingerInput::leftUp(Vec2 px) {
    if (!m_leftDown) return;
    m_leftDown = false;
    emit(TouchPhase::Ended, {{kMouseFinger, px.x, px.y}});
}

void FingerInput::rightDown(Vec2 px) {
    if (m_drag.id >= 0) return;
    const PinnedFinger* nearest = nullptr;
    // Starting at the grab radius lets one loop do both tests: with a radius of 24 and fingers 10
    // and 6 away, `best` goes 24, 10, 6 and the second is grabbed. A finger exactly at the radius
    // still counts.
    float best = m_grabRadius;
    for (const PinnedFinger& p : m_pinned) {
        const float d = distance(p.px, px);
        if (d <= best) {
            best = d;
            nearest = &p;
        }
    }
    m_drag = Drag{};
    m_drag.pressPx = px;
    if (nearest) {
        m_drag.id = nearest->id;
        m_drag.grabbedExisting = true;
        // For a finger at (100, 50) pressed at (103, 52) this is (-3, -2); with the pointer
        // dragged to (113, 52) the finger goes to (110, 50).
        m_drag.offsetPx = nearest->px - px;
        return;
    }
    m_drag.id = freePinnedId();
    m_pinned.push_back({m_drag.id, px});
    emit(TouchPhase::Began, {{m_drag.id, px.x, px.y}});
}

void FingerInput::rightUp(Vec2) {
    if (m_drag.id < 0) return;
    const Drag drag = std::exchange(m_drag, Drag{});
    if (!drag.grabbedExisting || drag.moved) return;  // it stays down where it is
    PinnedFinger* p = pinnedById(drag.id);
    if (!p) return;
    // Copied before the erase, after which `p` no longer points at this finger.
    const Vec2 at = p->px;
    m_pinned.erase(m_pinned.begin() + (p - m_pinned.data()));
    emit(TouchPhase::Ended, {{drag.id, at.x, at.y}});
}

void FingerInput::setMouseMove(int id, Vec2 px) {
    for (RawTouch& t : m_pendingMoves)
        if (t.id == id) {
            t.xPx = px.x;
            t.yPx = px.y;
            return;
        }
    m_pendingMoves.push_back({id, px.x, px.y});
}

void FingerInput::mouseMoved(Vec2 px) {
    // One pointer motion moves the mouse finger and a dragged pinned finger
    // together: one event carrying both, as two fingers moving on a phone. A
    // mouse reports up to a thousand times a second, so its motions within a
    // frame are one move to the latest place, as a touch screen samples once a
    // frame; otherwise rubbing and flicking rules that want a few points per
    // move would see only tiny steps.
    if (!m_mouseMovesPending) flushMoves();
    if (m_leftDown && !(px == m_leftPx)) {
        m_leftPx = px;
        setMouseMove(kMouseFinger, px);
    }
    if (m_drag.id >= 0) {
        // Movement below the threshold leaves the press a click that lifts the finger. Once
        // `moved` is set the test is skipped, so the finger also follows back near the press
        // point. A newly pinned finger has no threshold.
        if (m_drag.grabbedExisting && !m_drag.moved && distance(px, m_drag.pressPx) < m_dragThreshold) {
            // The left finger may have queued a move just above; without the flag the next motion
            // would close it as an event of its own.
            m_mouseMovesPending = !m_pendingMoves.empty();
            return;
        }
        m_drag.moved = true;
        if (PinnedFinger* p = pinnedById(m_drag.id)) {
            const Vec2 to = px + m_drag.offsetPx;
            if (!(to == p->px)) {
                p->px = to;
                setMouseMove(p->id, to);
            }
        }
    }
    m_mouseMovesPending = !m_pendingMoves.empty();
}

void FingerInput::fingerDown(int64_t deviceFinger, Vec2 px) {
    if (m_touchIds.count(deviceFinger)) return;
    // Takes the smallest id not in use: when finger 1 lifts while 2 stays, the next one down is 1
    // again.
    int id = kFirstTouch;
    while (m_touchPx.count(id)) ++id;
    m_touchIds[deviceFinger] = id;
    m_touchPx[id] = px;
    emit(TouchPhase::Began, {{id, px.x, px.y}});
}

void FingerInput::fingerMoved(int64_t deviceFinger, Vec2 px) {
    auto it = m_touchIds.find(deviceFinger);
    if (it == m_touchIds.end()) return;
    m_touchPx[it->second] = px;
    // Waiting mouse motion is closed first, so it and the touch move go out as separate events.
    if (m_mouseMovesPending) flushMoves();
    addMove(it->second, px);
}

void FingerInput::fingerUp(int64_t deviceFinger, Vec2 px) {
    auto it = m_touchIds.find(deviceFinger);
    if (it == m_touchIds.end()) return;
    const int id = it->second;
    m_touchIds.erase(it);
    m_touchPx.erase(id);
    emit(TouchPhase::Ended, {{id, px.x, px.y}});
}

// Everything held is forgotten here, so a late leftUp, rightUp or fingerUp for a cancelled press
// finds nothing and adds no second end. Ending the drag leaves its pinned finger where it last
// was.
void FingerInput::cancelHeld() {
    std::vector<RawTouch> cancelled;
    if (m_leftDown) cancelled.push_back({kMouseFinger, m_leftPx.x, m_leftPx.y});
    for (const auto& [id, px] : m_touchPx) cancelled.push_back({id, px.x, px.y});
    m_leftDown = false;
    m_touchIds.clear();
    m_touchPx.clear();
    m_drag = Drag{};
    if (!cancelled.empty()) emit(TouchPhase::Cancelled, std::move(cancelled));
}

void queueFingerEvents(engine::Director& director, const std::vector<FingerEvent>& events) {
    for (const FingerEvent& e : events) director.queueTouches(e.phase, e.touches);
}

}  // namespace frontend
