// The scene-graph node: tree, transform and look, plus the hooks through which
// actions and scheduled steps run on it. Input lives in Layer and Menu, drawing
// in each subclass's draw(), resources in TextureCache.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "DrawList.h"
#include "Geometry.h"
#include "Scheduler.h"

namespace engine {

class Action;
class Runtime;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree -------------------------------------------------------------
    // Takes ownership; returns the child to keep looking at it. A child added to
    // a running parent enters at once.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0, int tag = kNoTag) {
        T* raw = child.get();
        addChildNode(std::unique_ptr<Node>(std::move(child)), z, tag);
        return raw;
    }
    // The child is detached now and destroyed after the current frame, so a
    // callback may remove the node it runs on.
    void removeChild(Node* child);
    void removeFromParent();
    // First child added with that tag, or nullptr.
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
    Node* parent() const { return m_parent; }
    // The top of the tree this node is in (itself when it has no parent).
    const Node* root() const;

    static constexpr int kNoTag = -1;
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int zOrder() const { return m_z; }

    // --- transform (position in the parent's space) -----------------------
    Vec2 position() const { return m_position; }
    void setPosition(Vec2 p) { m_position = p; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }
    // Fractions of the content size; default (0.5, 0.5) for sprites and labels.
    Vec2 anchorPoint() const { return m_anchor; }
    void setAnchorPoint(Vec2 a) { m_anchor = a; }
    // Layers, scenes and menus ignore their anchor: their position is their origin.
    bool ignoresAnchor() const { return m_ignoreAnchor; }
    void setIgnoresAnchor(bool v) { m_ignoreAnchor = v; }
    Size contentSize() const { return m_contentSize; }
    void setContentSize(Size s) { m_contentSize = s; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    // The x factor; meaningful when both axes agree.
    float scale() const { return m_scaleX; }
    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    float rotation() const { return m_rotation; }  // degrees, clockwise
    void setRotation(float degrees) { m_rotation = degrees; }

    // translate(position) * rotate(-rotation) * scale(sx, sy) * translate(-anchor * size)
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    // Axis-aligned box in the parent's space around the transformed content
    // rectangle; independent of visibility.
    Rect boundingBox() const;

    // --- look ---------------------------------------------------------------
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool v) { m_visible = v; }
    uint8_t opacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    Color3 color() const { return m_color; }
    virtual void setColor(Color3 c) { m_color = c; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    // Draws this node and its children only within `radius` of `centre`, a
    // point in the parent's space (a window cut into the scene); a radius of 0
    // or less removes the clip. A clip set deeper in the tree wins there.
    void setClipCircle(Vec2 centre, float radius) { m_clip = {centre, radius}; }
    ClipCircle clipCircle() const { return m_clip; }

    // --- actions and steps ----------------------------------------------------
    // Actions and steps run only while the node is in the running scene graph;
    // those started earlier wait for it to enter (and, on a node that has not
    // joined a director's tree yet, for it to join one). They die with the node.
    void runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    // Every frame (interval 0) or every `intervalSeconds`; the step gets dt, or
    // for interval steps the elapsed time since it last ran.
    StepId schedule(std::function<void(float)> step, float intervalSeconds = 0);
    // Runs once after `delaySeconds`, then unschedules itself.
    StepId scheduleOnce(std::function<void()> step, float delaySeconds);
    // Every frame with dt, as schedule() does, for a step that only counts
    // time and changes nothing that shows (a stage's clock): a screen with
    // nothing else to run may sleep through its frames and run them on waking.
    StepId scheduleClock(std::function<void(float)> step);
    void unschedule(StepId id);
    void unscheduleAllSteps();

    // The director's shared parts of the tree this node joined (null until it
    // joins one).
    Runtime* runtime() const { return m_runtime; }
    // Joins this node and everything under it to `runtime`; what they asked to
    // run meanwhile is handed over in the order it was asked. addChild does
    // this for a child of a joined parent, the director for its scenes.
    void bindRuntime(Runtime& runtime);

    // --- lifecycle --------------------------------------------------------------
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();

    // Appends this node and its children, back to front.
    void visit(DrawList& out, const AffineTransform& parentWorld) const;

protected:
    virtual void draw(DrawList&, const AffineTransform&) const {}
    // Just joined a runtime: a subclass takes from it what it could not have
    // when it was made (the design size, a picture).
    virtual void onBound() {}
    // For what covers the screen (scenes, layers, menus): the runtime's design
    // size, unless the node was given a size of its own.
    void fillDesignSize();
    // Children in drawing order: by z, stable among equal z.
    std::vector<Node*> sortedChildren() const;

private:
    struct Waiting;  // an action or step asked for before the node joined a runtime
    void addChildNode(std::unique_ptr<Node> child, int z, int tag);
    void bindTree(Runtime& runtime, std::vector<std::pair<Node*, Waiting>>& waiting);

    std::vector<std::unique_ptr<Node>> m_children;
    Node* m_parent = nullptr;
    int m_tag = kNoTag;
    int m_z = 0;
    uint64_t m_order = 0;  // arrival order, for the stable sort
    Vec2 m_position;
    Vec2 m_anchor{0.5f, 0.5f};
    bool m_ignoreAnchor = false;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1, m_rotation = 0;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3 m_color;
    ClipCircle m_clip;
    bool m_running = false;
    Runtime* m_runtime = nullptr;
    std::vector<Waiting> m_waiting;
};

}  // namespace engine
