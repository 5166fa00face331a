/*
 * Checks the node tree without a window: the boxes that placement gives, lookup by tag, draw
 * order, clips, and work asked of a node before it has a director. The drawing tests call visit()
 * on a root and read the quads it leaves in a DrawList, in the order they were drawn. The joining
 * test instead runs a scene through mainLoop(), because actions and steps need frames to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Fails the build, not a test run, if Node ever becomes copyable.
static_assert(!std::is_copy_constructible_v<Node>, "nodes have one owner");

// Compares the four edges rather than origin and size, within 0.001, because scaling and rotating
// in floats leaves small rounding errors. The trace names the case that failed.
void expectRect(const Rect& got, const Rect& want, const char* why) {
    SCOPED_TRACE(why);
    EXPECT_NEAR(got.minX(), want.minX(), 1e-3) << got;
    EXPECT_NEAR(got.minY(), want.minY(), 1e-3) << got;
    EXPECT_NEAR(got.maxX(), want.maxX(), 1e-3) << got;
    EXPECT_NEAR(got.maxY(), want.maxY(), 1e-3) << got;
}

// The game's hit tests are boxes of placed pictures: every way of placing one
// must move the box the way it moves the picture.
TEST(NodeBoundingBox, FollowsAnchorScaleAndRotation) {
    engine::Director director("/nonexistent");
    // The wanted box is written as origin, then size, for a node of 110 x 180. At half scale about
    // the centre the size is 55 x 90, so the origin is 160 - 27.5 = 132.5 and 323 - 45 = 278. A
    // quarter turn about the centre at (0, 0) gives 180 x 110, starting at (-90, -55).
    struct Case {
        Vec2 anchor;
        Vec2 position;
        float sx, sy, rotation;
        Rect want;
        const char* why;
    } cases[] = {
        {{0, 0}, {105, 233}, 1, 1, 0, {{105, 233}, {110, 180}}, "lower-left anchor: the position is the corner"},
        {{0.5f, 0}, {160, 233}, 1, 1, 0, {{105, 233}, {110, 180}}, "bottom-centre anchor lands on the same door"},
        {{0.5f, 0.5f}, {160, 323}, 0.5f, 0.5f, 0, {{132.5f, 278}, {55, 90}}, "scaling about the centre"},
        {{0, 0}, {83, 271}, 0, 1, 0, {{83, 271}, {0, 180}}, "x scale 0 keeps the height at the left edge"},
        {{0.5f, 0.5f}, {50, 60}, 0, 0, 0, {{50, 60}, {0, 0}}, "scale 0 is an empty box at the anchor's position"},
        {{0.5f, 0.5f}, {0, 0}, 1, 1, 90, {{-90, -55}, {180, 110}}, "a quarter turn swaps the sides"},
        {{0, 0}, {0, 0}, 2, 0.5f, 0, {{0, 0}, {220, 90}}, "per-axis scale"},
    };
    for (const Case& c : cases) {
        Node n;
        n.setContentSize({110, 180});
        n.setAnchorPoint(c.anchor);
        n.setPosition(c.position);
        n.setScaleX(c.sx);
        n.setScaleY(c.sy);
        n.setRotation(c.rotation);
        expectRect(n.boundingBox(), c.want, c.why);
    }
}

TEST(NodeBoundingBox, RotationIsClockwise) {
    engine::Director director("/nonexistent");
    Node n;
    n.setContentSize({10, 10});
    // Turning about the corner keeps (0, 0) in place, so the transform applied below is the
    // rotation alone.
    n.setAnchorPoint({0, 0});
    n.setRotation(90);
    // Clockwise in a y-up space takes the +x edge down to -y.
    const Vec2 corner = n.nodeToParentTransform().apply({10, 0});
    EXPECT_NEAR(corner.x, 0, 1e-4);
    EXPECT_NEAR(corner.y, -10, 1e-4);
}

TEST(NodeBoundingBox, LayersIgnoreTheirAnchor) {
    engine::Director director("/nonexistent");
    Node layerLike;
    layerLike.setIgnoresAnchor(true);
    layerLike.setContentSize({320, 480});
    layerLike.setPosition({10, 20});
    // An anchor at the centre, if it counted, would shift the box by half its size, to (-150,
    // -220).
    expectRect(layerLike.boundingBox(), {{10, 20}, {320, 480}}, "position is the origin");
}

TEST(NodeTree, TagsFindTheFirstChildAddedAndRemovalIsDeferred) {
    engine::Director director("/nonexistent");
    Node root;
    // The arguments after the child are its z and its tag; both children share tag 5, so the
    // lookup has to choose between them.
    Node* a = root.addChild(std::make_unique<Node>(), 0, 5);
    root.addChild(std::make_unique<Node>(), 0, 5);
    EXPECT_EQ(root.getChildByTag(5), a);
    EXPECT_EQ(root.getChildByTag(6), nullptr);
    root.removeChild(a);
    EXPECT_NE(root.getChildByTag(5), nullptr);
    // The removed child stops being found at once and the second one with the tag takes its place.
    // The old pointer is only compared, never followed, so this holds whether or not the node
    // still exists.
    EXPECT_NE(root.getChildByTag(5), a);
}

// Draws a single quad that carries its id in the r field, so a DrawList shows which node drew
// what. The 1 x 1 size gives it a box that can be measured.
class Marker : public Node {
public:
    explicit Marker(int id) : m_id(id) { setContentSize({1, 1}); }

protected:
    void draw(engine::DrawList& out, const engine::AffineTransform&) const override {
        engine::DrawQuad q;
        q.r = static_cast<float>(m_id);
        out.quads.push_back(q);
    }

private:
    int m_id;
};

// Ids in the order drawn, the last one on top. Plain Nodes add no quads, so they leave no trace
// here. The ids are small whole numbers, which a float holds exactly, so the cast back loses
// nothing.
std::vector<int> drawOrder(const Node& root) {
    engine::DrawList list;
    root.visit(list, engine::AffineTransform::identity());
    std::vector<int> ids;
    for (const auto& q : list.quads) ids.push_back(static_cast<int>(q.r));
    return ids;
}

// Among equal z the later child must be on top: the rooms stack pictures that way.
TEST(NodeDrawing, OrderByZThenByAddition) {
    engine::Director director("/nonexistent");
    Node root;
    root.addChild(std::make_unique<Marker>(1), 10);
    root.addChild(std::make_unique<Marker>(2), 0);
    root.addChild(std::make_unique<Marker>(3), 0);
    root.addChild(std::make_unique<Marker>(4), -1);
    root.addChild(std::make_unique<Marker>(5), 10);
    // z -1 comes first (4), then z 0 in order of addition (2, 3), then z 10 likewise (1, 5).
    EXPECT_EQ(drawOrder(root), (std::vector<int>{4, 2, 3, 1, 5}));
}

// A clip is given in the parent's space and reaches the quads in design points;
// a clip set deeper in the tree wins for that subtree.
TEST(NodeDrawing, ClipCirclesReachTheQuadsOfTheNodeAndItsChildren) {
    engine::Director director("/nonexistent");
    Node root;
    Node* group = root.addChild(std::make_unique<Node>());
    group->setPosition({100, 50});
    group->setScale(2);
    Node* plain = group->addChild(std::make_unique<Marker>(1));
    Node* window = group->addChild(std::make_unique<Marker>(2));
    window->addChild(std::make_unique<Marker>(3));
    Node* own = window->addChild(std::make_unique<Marker>(4));
    // In the group's space, which is scaled by 2 and moved to (100, 50): the centre becomes (100 +
    // 2 * 10, 50 + 2 * 5) = (120, 60) and the radius 3 * 2 = 6.
    window->setClipCircle({10, 5}, 3);
    own->setClipCircle({0, 0}, 1);
    // Drawn after the clipped subtree, to show that the clip ends with it.
    root.addChild(std::make_unique<Marker>(5));
    (void)plain;

    engine::DrawList list;
    root.visit(list, engine::AffineTransform::identity());
    // The quads come in the order of the marker ids, so index 0 is plain, 1 is window, 2 its
    // unclipped child, 3 is own and 4 the last child of the root.
    ASSERT_EQ(list.quads.size(), 5u);
    EXPECT_FALSE(list.quads[0].clip.active()) << "a sibling of the clipped node";
    for (size_t q : {1u, 2u}) {
        EXPECT_EQ(list.quads[q].clip.centre, Vec2(120, 60)) << "quad " << q;
        EXPECT_FLOAT_EQ(list.quads[q].clip.radius, 6) << "quad " << q;
    }
    EXPECT_FLOAT_EQ(list.quads[3].clip.radius, 2) << "its own clip, in its parent's scaled space";
    EXPECT_FALSE(list.quads[4].clip.active());

    window->setClipCircle({}, 0);
    // Drawing appends to the list it is given, so the second visit needs an empty one for the
    // indices to hold.
    engine::DrawList again;
    root.visit(again, engine::AffineTransform::identity());
    EXPECT_FALSE(again.quads[1].clip.active()) << "a radius of 0 removes the clip";
}

TEST(NodeDrawing, HiddenNodesDrawNothingWithTheirChildren) {
    engine::Director director("/nonexistent");
    Node root;
    Node* hidden = root.addChild(std::make_unique<Marker>(1));
    hidden->addChild(std::make_unique<Marker>(2));
    root.addChild(std::make_unique<Marker>(3));
    hidden->setVisible(false);
    EXPECT_EQ(drawOrder(root), (std::vector<int>{3}));
    // Visibility does not change the box: the game tests hidden pictures on purpose.
    EXPECT_EQ(hidden->boundingBox().size.width, 1);
}

// A node belongs to the director of the tree it joins, not to whichever was
// about when it was made: made before any director, what it asks for waits
// and runs once it joins a running scene, in the order it was asked.
TEST(NodeJoining, MadeBeforeAnyDirectorItsActionsAndStepsRunOnceItJoins) {
    // Declared before the nodes and the director, so it outlives the callbacks that refer to it.
    std::vector<std::string> ran;
    auto parent = std::make_unique<Node>();
    auto first = std::make_unique<Node>();
    auto second = std::make_unique<Node>();
    first->runAction(engine::call([&] { ran.push_back("first's action"); }));
    second->runAction(engine::call([&] { ran.push_back("second's action"); }));
    parent->runAction(engine::moveTo(0.5f, {100, 0}));
    // A step gets its id even with no director about, and that id must be good for cancelling it
    // while it still waits.
    const engine::StepId dropped = parent->scheduleOnce([&] { ran.push_back("unscheduled step"); }, 0);
    parent->scheduleOnce([&] { ran.push_back("parent's step"); }, 0);
    parent->unschedule(dropped);
    parent->addChild(std::move(second));  // added in the other order than asked
    Node* firstNode = parent->addChild(std::move(first));
    auto layer = std::make_unique<engine::Layer>();
    auto picture = engine::Sprite::create("a.png");
    EXPECT_EQ(parent->runtime(), nullptr);
    EXPECT_EQ(picture->texture(), nullptr) << "no pictures to take it from yet";

    engine::Director director("/nonexistent");
    director.setFrameSize({640, 1136});
    // Half the frame size, so the layer's height of 568 below can only be the design height, not
    // the frame's 1136.
    director.setDesignResolution({320, 568});
    director.runWithScene(engine::Scene::create("Running"));
    // A frame passes in a running scene while the parent is still outside the tree; its waiting
    // work must not start.
    director.mainLoop(1.0f / 60);
    EXPECT_TRUE(ran.empty()) << "nothing runs before the node joins";

    Node* scene = director.runningScene();
    // Ownership moves into the scene here, so the returned pointer is the one to use from now on.
    // The parent's children join along with it.
    Node* joined = scene->addChild(std::move(parent));
    auto* joinedLayer = scene->addChild(std::move(layer));
    auto* joinedPicture = joinedLayer->addChild(std::move(picture));
    EXPECT_EQ(firstNode->runtime(), joined->runtime()) << "the child joins with its parent";
    EXPECT_EQ(joinedLayer->contentSize().height, 568) << "a layer takes the design size when it joins";
    EXPECT_NE(joinedPicture->texture(), nullptr) << "and a sprite its picture";
    EXPECT_GT(joinedPicture->contentSize().width, 0);

    // The half-second move takes 30 frames of 1/60 s; one more lets it finish.
    for (int i = 0; i < 31; ++i) director.mainLoop(1.0f / 60);
    // The first action runs first although its node was added second, and the unscheduled step is
    // absent.
    EXPECT_EQ(ran, (std::vector<std::string>{"first's action", "second's action", "parent's step"}));
    EXPECT_FLOAT_EQ(joined->position().x, 100) << "the half-second move ran to its end";
}

}  // namespace
