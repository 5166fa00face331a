// Input delivery to the menus and layers that asked for it. A touch begin goes
// to menus first (they sit above every layer), then to single-touch layers,
// each in order of registration; the first to claim a touch gets its moves and
// end alone. Touch-set layers get what nobody claimed. Only handlers in the
// given scene get anything.
#pragma once

#include <map>
#include <vector>

#include "Touch.h"

namespace engine {

class Node;

// Something that takes input (a menu or a layer). The dispatch asks what it
// takes at each event, so a change of mode counts at once.
class InputHandler {
public:
    virtual ~InputHandler() = default;
    // The root of the tree the handler is in: input reaches it only when that
    // is the given scene.
    virtual const Node* inputRoot() const = 0;
    virtual bool isMenu() const { return false; }
    virtual bool takesSingleTouches() const { return false; }
    virtual bool takesTouchSets() const { return false; }
    virtual bool takesBackKey() const { return false; }
    virtual bool takesAcceleration() const { return false; }

    // Single touches: return true to claim the touch, which then comes back for
    // its moves and end and is swallowed.
    virtual bool touchBegan(const Touch&) { return false; }
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}
    // Touch sets: the touches of one event that no single handler swallowed.
    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet&) {}
    virtual void backKeyPressed() {}
    virtual void accelerated(const Acceleration&) {}
};

class TouchDispatch {
public:
    // Registering twice keeps the first place.
    void add(InputHandler* handler);
    // Also drops the touches it had claimed.
    void remove(InputHandler* handler);

    // Touches in design points. While a transition runs nothing is delivered,
    // and the claims of ending touches are dropped.
    void touches(TouchPhase phase, const TouchSet& touches, const Node* scene, bool inTransition);
    void backKey(const Node* scene);
    // Every handler that takes samples, in any of the given scenes (the running
    // one and the one fading in).
    void accelerate(const Acceleration& a, const Node* scene, const Node* incoming);
    // True when accelerate() would reach a handler in `scene`.
    bool takesAcceleration(const Node* scene) const;
    // Drops the removed handlers.
    void compact();

private:
    struct Handler {
        InputHandler* handler;
        bool alive = true;
    };
    std::vector<Handler> m_handlers;   // in order of registration
    std::map<int, Handler> m_claims;   // touch id -> single handler that claimed it
};

}  // namespace engine
