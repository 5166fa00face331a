// Timed actions: all linear, by duration in seconds. Build a timeline with the
// free functions and hand it to Node::runAction, which owns the running copy:
//   door->runAction(sequence(call([this] { openDoor(); }), fadeIn(0.3f), call([this] { showGoal(); })));
// A finished child hands its unused time to the next one in the same frame, so
// a sequence of 0.3 s + 0.6 s ends exactly 0.9 s after it started.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Geometry.h"

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Called once, when the action first steps on its target.
    virtual void start(Node* target) { m_target = target; }
    // Advances by dt. Returns the time left over once the action has ended
    // (>= 0), or a negative number while it still runs. Duration 0 ends on the
    // first step.
    virtual double step(double dt) = 0;
    virtual double duration() const = 0;
    // True when running it changes only how its target looks: no code of the
    // game's runs and nothing is shown or hidden, so on a hidden node it
    // changes nothing that shows.
    virtual bool changesOnlyLook() const { return false; }
    Node* target() const { return m_target; }

protected:
    Node* m_target = nullptr;
};

using ActionPtr = std::unique_ptr<Action>;

// The base of the timed actions: apply(t) with t from 0 to 1 over the duration.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float seconds);
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return m_duration; }
    bool changesOnlyLook() const override { return true; }

protected:
    virtual void begin() {}
    virtual void apply(float t) = 0;
    double m_duration;
    double m_elapsed = 0;
};

ActionPtr fadeIn(float seconds);   // to opacity 255
ActionPtr fadeOut(float seconds);  // to opacity 0
ActionPtr moveTo(float seconds, Vec2 position);
ActionPtr scaleTo(float seconds, float scale);
ActionPtr scaleTo(float seconds, float scaleX, float scaleY);
ActionPtr rotateTo(float seconds, float degrees);
ActionPtr delay(float seconds);
ActionPtr call(std::function<void()> fn);
ActionPtr repeat(ActionPtr action, unsigned times);

ActionPtr sequenceOf(std::vector<ActionPtr> actions);
ActionPtr spawnOf(std::vector<ActionPtr> actions);  // all together; ends with the longest

template <class... A>
ActionPtr sequence(A&&... actions) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(actions)), ...);
    return sequenceOf(std::move(v));
}
template <class... A>
ActionPtr spawn(A&&... actions) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(actions)), ...);
    return spawnOf(std::move(v));
}

}  // namespace engine
