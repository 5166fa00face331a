/*
 * Implements the scene tree: parents own their children, and each node carries a transform,
 * running state and scheduled work. A node can be built and given actions or steps before it has a
 * runtime; these wait in the node and are handed to the scheduler when its tree is bound. Adding a
 * child binds it first and enters it second, while removal exits it first and then hands it to the
 * scheduler. Drawing walks the tree from visit, multiplying transforms downward and appending
 * quads to one list.
 */
#include "Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "Action.h"
#include "Runtime.h"
#include "Scheduler.h"

namespace engine {

namespace {
// Stamped on a child at each add; it breaks ties between siblings of equal z.
uint64_t g_arrival = 0;
uint64_t g_asked = 0;      // order of the actions and steps asked for before their node joined a runtime
StepId g_lastStep = 0;     // step ids are unique in the process, so one can be given before the node has a runtime
}  // namespace

// A request made before the node had a runtime. A non-null action marks it as an action; otherwise
// the step fields apply.
struct Node::Waiting {
    uint64_t asked;
    ActionPtr action;  // an action, or else a step:
    StepId id = 0;
    std::function<void(float)> step;
    float interval = 0;
    bool once = false;
    bool clock = false;
};

Node::Node() = default;

Node::~Node() {
    // The scheduler knows its work by node pointer, so it must forget this one before the memory
    // goes. The runtime must therefore outlive every node bound to it.
    if (m_runtime) {
        m_runtime->scheduler.removeActions(this);
        m_runtime->scheduler.removeSteps(this);
    }
}

void Node::addChildNode(std::unique_ptr<Node> child, int z, int tag) {
    assert(child && !child->m_parent);
    if (!child || child->m_parent) return;
    child->m_parent = this;
    child->m_z = z;
    child->m_order = ++g_arrival;
    // Passing kNoTag leaves whatever tag the child already had.
    if (tag != kNoTag) child->m_tag = tag;
    Node* raw = child.get();
    m_children.push_back(std::move(child));
    // Bound before entering, so that onEnter finds a runtime and can register for input.
    if (m_runtime) raw->bindRuntime(*m_runtime);
    if (m_running) raw->onEnter();
}

// Collects the waiting work of the whole subtree first, then hands it over in the order it was
// asked for, not in tree order. If a child asked for an action first and its parent for a step
// second, the walk meets the parent first, but the sort still puts the child's action ahead.
void Node::bindRuntime(Runtime& runtime) {
    std::vector<std::pair<Node*, Waiting>> waiting;
    bindTree(runtime, waiting);
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const auto& a, const auto& b) { return a.second.asked < b.second.asked; });
    for (auto& [node, w] : waiting) {
        if (w.action) runtime.scheduler.addAction(node, std::move(w.action));
        else runtime.scheduler.addStep(node, w.id, std::move(w.step), w.interval, w.once, w.clock);
    }
}

void Node::fillDesignSize() {
    // Fills in a size only when both sides are 0, so one set earlier is kept.
    if (m_runtime && m_contentSize.width == 0 && m_contentSize.height == 0) m_contentSize = m_runtime->designSize;
}

void Node::bindTree(Runtime& runtime, std::vector<std::pair<Node*, Waiting>>& waiting) {
    if (m_runtime) return;  // joined already, and so is everything under it
    // Set before onBound, so that children added there are bound at once; the loop below then
    // meets them again and returns early. The loop uses an index because such an add may
    // reallocate the vector.
    m_runtime = &runtime;
    for (Waiting& w : m_waiting) waiting.emplace_back(this, std::move(w));
    m_waiting.clear();
    onBound();
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->bindTree(runtime, waiting);
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) return;
    // Taken out of the list before onExit runs, so that code called from there no longer finds it
    // among the children. The parent link is cleared only afterwards, since onExit may need it, as
    // a menu item's does. With a runtime the node goes to the scheduler's retire; without one it
    // is destroyed on return.
    std::unique_ptr<Node> owned = std::move(*it);
    m_children.erase(it);
    if (owned->m_running) owned->onExit();
    owned->m_parent = nullptr;
    if (m_runtime) m_runtime->scheduler.retire(std::move(owned));
}

const Node* Node::root() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return n;
}

void Node::removeFromParent() {
    // Without a runtime this node is gone when the call returns, so nothing here may follow it.
    if (m_parent) m_parent->removeChild(this);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

AffineTransform Node::nodeToParentTransform() const {
    // Transforms apply right to left: the anchor moves to the origin, then scale, rotation and
    // position follow. A 100 by 40 node anchored at 0.5, 0.5 is first shifted by -50, -20, so it
    // turns and scales about its middle, which lands on the position. With the anchor ignored, the
    // bottom-left corner takes that role.
    const Vec2 anchor = m_ignoreAnchor ? Vec2{} : Vec2{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    return AffineTransform::translation(m_position.x, m_position.y) *
           AffineTransform::rotationClockwise(m_rotation) * AffineTransform::scaling(m_scaleX, m_scaleY) *
           AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so it applies after everything below it.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

// A scale of 0 on the way up has no inverse; inverse() then gives identity and the point comes
// back unchanged.
Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Rect Node::boundingBox() const {
    // Scale 0 collapses every corner onto the anchor's position: an empty box there.
    return nodeToParentTransform().applyToRect({{0, 0}, m_contentSize});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

void Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return;
    if (m_runtime) m_runtime->scheduler.addAction(this, std::move(action));
    else m_waiting.push_back({.asked = ++g_asked, .action = std::move(action)});
}

void Node::stopAllActions() {
    if (m_runtime) m_runtime->scheduler.removeActions(this);
    // Waiting steps stay; only actions are dropped.
    std::erase_if(m_waiting, [](const Waiting& w) { return w.action != nullptr; });
}

StepId Node::schedule(std::function<void(float)> step, float intervalSeconds) {
    // The id is drawn here rather than by the scheduler and travels with the waiting entry, so the
    // caller can unschedule with it before or after the node joins a runtime.
    const StepId id = ++g_lastStep;
    if (m_runtime) m_runtime->scheduler.addStep(this, id, std::move(step), intervalSeconds, false);
    else m_waiting.push_back({.asked = ++g_asked, .id = id, .step = std::move(step), .interval = intervalSeconds});
    return id;
}

StepId Node::scheduleOnce(std::function<void()> step, float delaySeconds) {
    const StepId id = ++g_lastStep;
    auto once = [fn = std::move(step)](float) { fn(); };
    if (m_runtime) m_runtime->scheduler.addStep(this, id, std::move(once), delaySeconds, true);
    else m_waiting.push_back({.asked = ++g_asked, .id = id, .step = std::move(once), .interval = delaySeconds, .once = true});
    return id;
}

StepId Node::scheduleClock(std::function<void(float)> step) {
    const StepId id = ++g_lastStep;
    if (m_runtime) m_runtime->scheduler.addStep(this, id, std::move(step), 0, false, true);
    else m_waiting.push_back({.asked = ++g_asked, .id = id, .step = std::move(step), .clock = true});
    return id;
}

void Node::unschedule(StepId id) {
    if (m_runtime) m_runtime->scheduler.removeStep(this, id);
    // Waiting actions carry id 0, which no step ever gets; the action test keeps them out of any
    // match.
    std::erase_if(m_waiting, [id](const Waiting& w) { return !w.action && w.id == id; });
}

void Node::unscheduleAllSteps() {
    if (m_runtime) m_runtime->scheduler.removeSteps(this);
    std::erase_if(m_waiting, [](const Waiting& w) { return !w.action; });
}

void Node::onEnter() {
    m_running = true;
    // Index loop: an onEnter may add children.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->onEnterTransitionDidFinish();
}

void Node::onExit() {
    m_running = false;
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->onExit();
}

// Sorts a copy, leaving the children in the order they were added, which getChildByTag and the
// index loops walk.
std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> v;
    v.reserve(m_children.size());
    for (const auto& c : m_children) v.push_back(c.get());
    std::stable_sort(v.begin(), v.end(), [](const Node* a, const Node* b) {
        return a->m_z != b->m_z ? a->m_z < b->m_z : a->m_order < b->m_order;
    });
    return v;
}

void Node::visit(DrawList& out, const AffineTransform& parentWorld) const {
    if (!m_visible) return;
    const AffineTransform world = parentWorld * nodeToParentTransform();
    const std::vector<Node*> kids = sortedChildren();
    // Marks where this subtree's quads begin, so that the clip below touches no others.
    const size_t first = out.quads.size();
    size_t i = 0;
    // Children with a negative z are drawn behind the node's own content, the rest in front.
    for (; i < kids.size() && kids[i]->m_z < 0; ++i) kids[i]->visit(out, world);
    draw(out, world);
    for (; i < kids.size(); ++i) kids[i]->visit(out, world);
    if (!m_clip.active()) return;
    // The radius follows the parent's scale (its area's square root, for a non-uniform one).
    const float det = parentWorld.a * parentWorld.d - parentWorld.b * parentWorld.c;
    // The circle is given in the parent's space. A parent scaled 2 by 3 has a determinant of 6, so
    // a radius of 10 becomes about 24.5; fabs keeps the root valid for a mirrored parent.
    const ClipCircle inWorld{parentWorld.apply(m_clip.centre), m_clip.radius * std::sqrt(std::fabs(det))};
    // Descendants have set their clips by now. A quad holds one circle, so the innermost clip
    // stays and is not combined with this one.
    for (size_t q = first; q < out.quads.size(); ++q)
        if (!out.quads[q].clip.active()) out.quads[q].clip = inWorld;
}

}  // namespace engine
