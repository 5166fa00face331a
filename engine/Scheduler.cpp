#include "Scheduler.h"

#include <algorithm>

#include "Node.h"

namespace engine {

namespace {
// Drops the finished entries of `all` and their places in the per-node index.
template <class Entry>
void dropDead(std::vector<std::unique_ptr<Entry>>& all,
              std::unordered_map<const Node*, std::vector<Entry*>>& byTarget) {
    for (const auto& e : all) {
        if (e->alive || !e->target) continue;
        auto it = byTarget.find(e->target);
        if (it == byTarget.end()) continue;
        std::erase(it->second, e.get());
        if (it->second.empty()) byTarget.erase(it);
    }
    std::erase_if(all, [](const auto& e) { return !e->alive; });
}

// Ends every entry of one node at once: they die now and forget their target,
// whose index entry goes (the entries themselves go at the next compact).
template <class Entry>
void dropTarget(std::unordered_map<const Node*, std::vector<Entry*>>& byTarget, const Node* target) {
    auto it = byTarget.find(target);
    if (it == byTarget.end()) return;
    for (Entry* e : it->second) {
        e->alive = false;
        e->target = nullptr;
    }
    byTarget.erase(it);
}
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // The retired nodes unhook their own entries while the registries still stand.
    m_retired.clear();
}

void Scheduler::addAction(Node* target, ActionPtr action) {
    m_actions.push_back(std::make_unique<ActionEntry>(ActionEntry{target, std::move(action)}));
    m_actionsOf[target].push_back(m_actions.back().get());
}

void Scheduler::removeActions(const Node* target) { dropTarget(m_actionsOf, target); }

size_t Scheduler::actionCount(const Node* target) const {
    auto it = m_actionsOf.find(target);
    if (it == m_actionsOf.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const ActionEntry* e) { return e->alive; }));
}

void Scheduler::addStep(Node* target, StepId id, std::function<void(float)> step, float interval, bool once,
                        bool clock) {
    m_steps.push_back(std::make_unique<StepEntry>(
        StepEntry{id, target, std::move(step), std::max(0.0f, interval), 0, once, true, clock}));
    m_stepsOf[target].push_back(m_steps.back().get());
}

void Scheduler::removeStep(const Node* target, StepId id) {
    auto it = m_stepsOf.find(target);
    if (it == m_stepsOf.end()) return;
    for (StepEntry* e : it->second)
        if (e->id == id) e->alive = false;
}

void Scheduler::removeSteps(const Node* target) { dropTarget(m_stepsOf, target); }

void Scheduler::retire(std::unique_ptr<Node> node) { m_retired.push_back(std::move(node)); }

int Scheduler::firstBusyFrame(float dt, int most) const {
    most = std::max(most, 1);
    for (const auto& a : m_actions) {
        if (!a->alive || !a->target || !a->target->isRunning()) continue;
        // A hidden node's blink or fade shows nothing until code shows it.
        if (a->action->changesOnlyLook() && !a->target->isVisibleInTree()) continue;
        return 1;
    }
    int first = most;
    for (const auto& e : m_steps) {
        if (!e->alive || e->clock || !e->target || !e->target->isRunning()) continue;
        if (e->interval <= 0) return 1;
        // The same sums stepSteps makes, so the frame found is the one it runs in.
        float elapsed = e->elapsed;
        for (int frame = 1; frame < first; ++frame) {
            elapsed += dt;
            if (!(elapsed < e->interval)) {
                first = frame;
                break;
            }
        }
    }
    return first;
}

void Scheduler::stepActions(float dt) {
    const size_t n = m_actions.size();
    for (size_t i = 0; i < n; ++i) {
        ActionEntry& e = *m_actions[i];  // entries stay put: appends only until compact()
        if (!e.alive) continue;
        Node* target = e.target;
        if (!target || !target->isRunning()) continue;
        Action* a = e.action.get();
        if (!e.started) {
            e.started = true;
            a->start(target);
        }
        if (a->step(dt) >= 0) e.alive = false;
    }
}

void Scheduler::stepSteps(float dt) {
    const size_t n = m_steps.size();
    for (size_t i = 0; i < n; ++i) {
        StepEntry& e = *m_steps[i];
        if (!e.alive || !e.target->isRunning()) continue;
        float arg = dt;
        if (e.interval > 0) {
            e.elapsed += dt;
            if (e.elapsed < e.interval) continue;
            arg = e.elapsed;
            e.elapsed = 0;
        }
        if (e.once) e.alive = false;
        // Entries live on the heap until compact(): a step may schedule others
        // or unschedule itself while it runs.
        e.fn(arg);
    }
}

void Scheduler::releaseRetired() { m_retired.clear(); }

void Scheduler::compact() {
    dropDead(m_actions, m_actionsOf);
    dropDead(m_steps, m_stepsOf);
}

}  // namespace engine
