// The actions and steps of every node of one director, and the nodes removed
// during a frame. Actions and steps run in the order they were added, across
// all nodes, and only while their node is in the running scene graph; each
// node's own entries are indexed as well, so that removing a node (or a scene
// of thousands) costs its own entries only. Finished entries and removed nodes
// go at the end of the frame (compact), so a callback may end itself or the
// node it runs on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Action.h"

namespace engine {

class Node;

using StepId = uint64_t;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void addAction(Node* target, ActionPtr action);
    void removeActions(const Node* target);
    size_t actionCount(const Node* target) const;
    // Interval 0: every frame with dt; otherwise every `interval` seconds with
    // the time since it last ran. A `once` step ends after its first run. The
    // node gives the id (it may have given it before it had a scheduler). A
    // `clock` step only counts time (see Node::scheduleClock).
    void addStep(Node* target, StepId id, std::function<void(float)> step, float interval, bool once,
                 bool clock = false);
    void removeStep(const Node* target, StepId id);
    void removeSteps(const Node* target);
    // Keeps a removed node alive until the frame has ended.
    void retire(std::unique_ptr<Node> node);

    // The first of the next frames of dt (1: the next) in which an action or
    // a step other than a clock would run, or `most` when none would within
    // them. Only what is scheduled now is foreseen: anything added later is
    // added by code that runs in such a frame.
    int firstBusyFrame(float dt, int most) const;

    // One frame's worth of each; entries added meanwhile wait for the next frame.
    void stepActions(float dt);
    void stepSteps(float dt);
    // Destroys the retired nodes (their entries end with them).
    void releaseRetired();
    // Drops the finished entries.
    void compact();

private:
    struct ActionEntry {
        Node* target;
        ActionPtr action;
        bool started = false;
        bool alive = true;
    };
    struct StepEntry {
        StepId id;
        Node* target;
        std::function<void(float)> fn;
        float interval;
        float elapsed = 0;
        bool once;
        bool alive = true;
        bool clock = false;
    };

    std::vector<std::unique_ptr<ActionEntry>> m_actions;
    std::unordered_map<const Node*, std::vector<ActionEntry*>> m_actionsOf;
    std::vector<std::unique_ptr<StepEntry>> m_steps;
    std::unordered_map<const Node*, std::vector<StepEntry*>> m_stepsOf;
    std::vector<std::unique_ptr<Node>> m_retired;
};

}  // namespace engine
