/*
 * Passes touches, the back key and acceleration samples on to the registered handlers. One list
 * keeps them in order of registration, and a map ties a touch id to the handler that claimed it at
 * its begin, so later events for that id need no search. Callbacks may add or remove handlers
 * during a delivery: removal only marks entries dead, and compact(), which erases them, must run
 * outside any delivery.
 */
#include "TouchDispatch.h"

#include <algorithm>

namespace engine {

namespace {
// A null root never matches, even when the scene is null too.
bool inScene(const InputHandler* h, const Node* scene) {
    const Node* root = h->inputRoot();
    return root && root == scene;
}
}  // namespace

void TouchDispatch::add(InputHandler* handler) {
    // Only live entries count as duplicates: a handler removed and added again before compact()
    // gets a new entry at the end.
    for (const Handler& h : m_handlers)
        if (h.alive && h.handler == handler) return;
    m_handlers.push_back({handler, true});
}

void TouchDispatch::remove(InputHandler* handler) {
    // Marked, not erased: erasing would shift later entries under a running delivery loop, which
    // would then skip one.
    for (Handler& h : m_handlers)
        if (h.handler == handler) h.alive = false;
    std::erase_if(m_claims, [handler](const auto& kv) { return kv.second.handler == handler; });
}

void TouchDispatch::compact() {
    std::erase_if(m_handlers, [](const Handler& h) { return !h.alive; });
}

void TouchDispatch::backKey(const Node* scene) {
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        // The index and the copy survive a callback that registers a handler; the list may
        // reallocate, which would break iterators and references.
        const Handler h = m_handlers[i];
        if (h.alive && h.handler->takesBackKey() && inScene(h.handler, scene)) h.handler->backKeyPressed();
    }
}

void TouchDispatch::accelerate(const Acceleration& a, const Node* scene, const Node* incoming) {
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        const Handler h = m_handlers[i];
        if (!h.alive || !h.handler->takesAcceleration()) continue;
        const Node* root = h.handler->inputRoot();
        if (root && (root == scene || (incoming && root == incoming))) h.handler->accelerated(a);
    }
}

bool TouchDispatch::takesAcceleration(const Node* scene) const {
    if (!scene) return false;
    for (const Handler& h : m_handlers)
        if (h.alive && h.handler->takesAcceleration() && h.handler->inputRoot() == scene) return true;
    return false;
}

void TouchDispatch::touches(TouchPhase phase, const TouchSet& touches, const Node* scene, bool inTransition) {
    const bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    auto forget = [&] {
        if (!finished) return;
        for (const Touch& t : touches) m_claims.erase(t.id());
    };
    // Nothing reaches any scene while a transition runs; claims made before it
    // are dropped with the ends of their touches.
    if (inTransition) { forget(); return; }

    // Parallel to the touches by index. If a menu claims touch 4 of {4, 7}, this is {true, false}:
    // single-touch layers are offered only 7, and if none claims it the sets get {7}.
    std::vector<bool> swallowed(touches.size(), false);
    if (phase == TouchPhase::Began) {
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < m_handlers.size(); ++i) {
                // The entry is read afresh for each touch, so a handler removed while taking one
                // touch is not offered the next.
                for (size_t k = 0; k < touches.size(); ++k) {
                    const Handler h = m_handlers[i];  // copy: a handler may register others
                    if (swallowed[k] || !h.alive) continue;
                    InputHandler* in = h.handler;
                    bool claimed = false;
                    if (pass == 0 && in->isMenu() && inScene(in, scene)) {
                        claimed = in->touchBegan(touches[k]);
                    } else if (pass == 1 && !in->isMenu() && in->takesSingleTouches() && inScene(in, scene)) {
                        claimed = in->touchBegan(touches[k]);
                    }
                    if (claimed) {
                        swallowed[k] = true;
                        m_claims[touches[k].id()] = h;
                    }
                }
            }
        }
    } else {
        for (size_t k = 0; k < touches.size(); ++k) {
            auto it = m_claims.find(touches[k].id());
            if (it == m_claims.end()) continue;
            swallowed[k] = true;
            // Fetched before the call, since the callback may call remove(), which erases this
            // claim and invalidates the iterator.
            InputHandler* in = it->second.handler;
            if (phase == TouchPhase::Moved) in->touchMoved(touches[k]);
            else if (phase == TouchPhase::Ended) in->touchEnded(touches[k]);
            else in->touchCancelled(touches[k]);
        }
    }
    TouchSet rest;
    for (size_t k = 0; k < touches.size(); ++k)
        if (!swallowed[k]) rest.push_back(touches[k]);
    // Must come before the early return, or an ending whose touches were all claimed would leave
    // its claims behind to catch the moves of a later touch with the same id.
    forget();
    if (rest.empty()) return;
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        const Handler h = m_handlers[i];
        if (!h.alive || h.handler->isMenu() || !h.handler->takesTouchSets() || !inScene(h.handler, scene)) continue;
        switch (phase) {
            case TouchPhase::Began: h.handler->touchesBegan(rest); break;
            case TouchPhase::Moved: h.handler->touchesMoved(rest); break;
            case TouchPhase::Ended: h.handler->touchesEnded(rest); break;
            case TouchPhase::Cancelled: h.handler->touchesCancelled(rest); break;
        }
    }
}

}  // namespace engine
