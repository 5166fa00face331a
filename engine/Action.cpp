/*
 * Changes a Node over time, by fades, moves, scales and turns, and combines such actions in a
 * chain, side by side or repeated. An action needs start() before step(dt); a negative result
 * means it is still running, anything else is the part of dt it did not use. Sequence and Repeat
 * feed that remainder to whatever runs next, so no time is lost where one action meets another.
 * Interval actions read their starting value in start(), not when built, and start() also resets
 * progress, which lets Repeat run the same object again.
 */
#include "Action.h"

#include <algorithm>
#include <cmath>

#include "Node.h"

namespace engine {

// A negative length becomes 0, and so does NaN, because std::max keeps its first argument when the
// comparison fails.
IntervalAction::IntervalAction(float seconds) : m_duration(std::max(0.0f, seconds)) {}

void IntervalAction::start(Node* target) {
    Action::start(target);
    m_elapsed = 0;
    // begin() comes last because the subclasses read m_target in it.
    begin();
}

double IntervalAction::step(double dt) {
    m_elapsed += dt;
    // A zero length would divide by zero below, so it jumps to the end value and hands back the
    // whole dt.
    if (m_duration <= 0) {
        apply(1);
        return dt;
    }
    // The clamp makes the final apply() land on exactly 1. With a length of 0.5, two steps of 0.3
    // give t = 0.6, then 1.2 cut to 1, and the second step returns about 0.1.
    const double t = std::min(1.0, m_elapsed / m_duration);
    apply(static_cast<float>(t));
    // Ending exactly on time returns 0, which counts as finished, so callers must test for less
    // than 0.
    return m_elapsed >= m_duration ? m_elapsed - m_duration : -1;
}

namespace {

class FadeTo : public IntervalAction {
public:
    FadeTo(float s, uint8_t to) : IntervalAction(s), m_to(to) {}
    void begin() override { m_from = m_target->opacity(); }
    void apply(float t) override {
        // The cast drops the fraction: 255 to 0 at t = 0.5 gives 127.5, stored as 127. At t = 1
        // the result is exactly m_to.
        m_target->setOpacity(static_cast<uint8_t>(m_from + (float(m_to) - m_from) * t));
    }

private:
    float m_from = 0;
    uint8_t m_to;
};

class MoveTo : public IntervalAction {
public:
    MoveTo(float s, Vec2 to) : IntervalAction(s), m_to(to) {}
    void begin() override { m_from = m_target->position(); }
    // Sets an absolute position worked out from m_from, so a change made to the position by other
    // code during the move is overwritten at the next step.
    void apply(float t) override { m_target->setPosition(m_from + (m_to - m_from) * t); }

private:
    Vec2 m_from, m_to;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(float s, float sx, float sy) : IntervalAction(s), m_toX(sx), m_toY(sy) {}
    void begin() override { m_fromX = m_target->scaleX(); m_fromY = m_target->scaleY(); }
    void apply(float t) override {
        m_target->setScaleX(m_fromX + (m_toX - m_fromX) * t);
        m_target->setScaleY(m_fromY + (m_toY - m_fromY) * t);
    }

private:
    float m_fromX = 1, m_fromY = 1, m_toX, m_toY;
};

class RotateTo : public IntervalAction {
public:
    RotateTo(float s, float to) : IntervalAction(s), m_to(to) {}
    void begin() override { m_from = m_target->rotation(); }
    // Plain interpolation that does not look for the shorter way round: from 350 to 10 it passes
    // 180 at the halfway point.
    void apply(float t) override { m_target->setRotation(m_from + (m_to - m_from) * t); }

private:
    float m_from = 0, m_to;
};

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void apply(float) override {}
};

class Call : public Action {
public:
    explicit Call(std::function<void()> fn) : m_fn(std::move(fn)) {}
    // Takes no time: all of dt goes back, so the next action in a sequence runs within the same
    // step.
    double step(double dt) override {
        if (m_fn) m_fn();
        return dt;
    }
    double duration() const override { return 0; }

private:
    std::function<void()> m_fn;
};

// An empty list yields true.
bool allOnlyLook(const std::vector<ActionPtr>& actions) {
    return std::all_of(actions.begin(), actions.end(), [](const ActionPtr& a) { return a->changesOnlyLook(); });
}

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> a) : m_actions(std::move(a)) {}
    void start(Node* target) override {
        Action::start(target);
        m_index = 0;
        m_startedCurrent = false;
    }
    double step(double dt) override {
        double left = dt;
        while (m_index < m_actions.size()) {
            Action& a = *m_actions[m_index];
            // A child is started only when its turn comes, so it reads the node as the earlier
            // children left it.
            if (!m_startedCurrent) {
                a.start(m_target);
                m_startedCurrent = true;
            }
            const double rest = a.step(left);
            if (rest < 0) return -1;
            // With children of 0.25 and 0.5 seconds, a step of 0.4 finishes the first and gives
            // the second the remaining 0.15.
            left = rest;
            ++m_index;
            m_startedCurrent = false;
        }
        return left;
    }
    double duration() const override {
        double d = 0;
        for (const auto& a : m_actions) d += a->duration();
        return d;
    }
    bool changesOnlyLook() const override { return allOnlyLook(m_actions); }

private:
    std::vector<ActionPtr> m_actions;
    size_t m_index = 0;
    bool m_startedCurrent = false;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> a) : m_actions(std::move(a)), m_done(m_actions.size()) {}
    void start(Node* target) override {
        Action::start(target);
        for (auto& a : m_actions) a->start(target);
        std::fill(m_done.begin(), m_done.end(), -1.0);
    }
    double step(double dt) override {
        double least = dt;
        bool running = false;
        for (size_t i = 0; i < m_actions.size(); ++i) {
            // A negative entry marks a child still running; a finished child is not stepped again
            // while the others go on.
            if (m_done[i] < 0) m_done[i] = m_actions[i]->step(dt);
            if (m_done[i] < 0) running = true;
            else least = std::min(least, m_done[i]);
        }
        if (running) return -1;
        // Ended with the longest child: the time that child left over.
        for (double& d : m_done) d = -2;  // consumed
        return least;
    }
    double duration() const override {
        double d = 0;
        for (const auto& a : m_actions) d = std::max(d, a->duration());
        return d;
    }
    bool changesOnlyLook() const override { return allOnlyLook(m_actions); }

private:
    std::vector<ActionPtr> m_actions;
    std::vector<double> m_done;
};

class Repeat : public Action {
public:
    Repeat(ActionPtr a, unsigned n) : m_inner(std::move(a)), m_times(n) {}
    void start(Node* target) override {
        Action::start(target);
        m_count = 0;
        // With zero repeats the body is never started, and step() returns dt untouched.
        if (m_times > 0) m_inner->start(target);
    }
    double step(double dt) override {
        double left = dt;
        while (m_count < m_times) {
            const double rest = m_inner->step(left);
            if (rest < 0) return -1;
            left = rest;
            if (++m_count < m_times) {
                // Restarting reads the starting value afresh, so a repeated moveTo has no distance
                // left to cover from the second round on unless something moves the node back.
                m_inner->start(m_target);
                // A zero-length body would spin here forever; finish at once.
                if (m_inner->duration() <= 0) {
                    while (m_count < m_times) { m_inner->step(0); m_inner->start(m_target); ++m_count; }
                }
            }
        }
        return left;
    }
    // The product is a double, so a very large repeat count does not wrap.
    double duration() const override { return m_inner->duration() * m_times; }
    bool changesOnlyLook() const override { return m_inner->changesOnlyLook(); }

private:
    ActionPtr m_inner;
    unsigned m_times;
    unsigned m_count = 0;
};

}  // namespace

// Fades from the current opacity, not from 0, so a node already at 255 shows no change.
ActionPtr fadeIn(float s) { return std::make_unique<FadeTo>(s, 255); }
ActionPtr fadeOut(float s) { return std::make_unique<FadeTo>(s, 0); }
ActionPtr moveTo(float s, Vec2 p) { return std::make_unique<MoveTo>(s, p); }
ActionPtr scaleTo(float s, float k) { return std::make_unique<ScaleTo>(s, k, k); }
ActionPtr scaleTo(float s, float kx, float ky) { return std::make_unique<ScaleTo>(s, kx, ky); }
ActionPtr rotateTo(float s, float deg) { return std::make_unique<RotateTo>(s, deg); }
ActionPtr delay(float s) { return std::make_unique<Delay>(s); }
ActionPtr call(std::function<void()> fn) { return std::make_unique<Call>(std::move(fn)); }
ActionPtr repeat(ActionPtr a, unsigned n) { return std::make_unique<Repeat>(std::move(a), n); }
ActionPtr sequenceOf(std::vector<ActionPtr> a) { return std::make_unique<Sequence>(std::move(a)); }
ActionPtr spawnOf(std::vector<ActionPtr> a) { return std::make_unique<Spawn>(std::move(a)); }

}  // namespace engine
