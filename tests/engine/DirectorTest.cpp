#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

struct Recorder : EventSink {
    std::vector<std::string> lines;
    void event(const std::string& l) override { lines.push_back(l); }
};

// A layer that writes down what reaches it.
class ProbeLayer : public Layer {
public:
    explicit ProbeLayer(std::vector<std::string>* log, std::string name, bool claim = true)
        : m_log(log), m_name(std::move(name)), m_claim(claim) {}
    bool touchBegan(const Touch& t) override {
        add("began " + std::to_string(t.id()));
        return m_claim;
    }
    void touchMoved(const Touch& t) override { add("moved " + std::to_string(t.id())); }
    void touchEnded(const Touch& t) override { add("ended " + std::to_string(t.id())); }
    void touchCancelled(const Touch& t) override { add("cancelled " + std::to_string(t.id())); }
    void touchesBegan(const TouchSet& s) override { add("set began " + std::to_string(s.size())); }
    void touchesMoved(const TouchSet& s) override { add("set moved " + std::to_string(s.size())); }
    void touchesEnded(const TouchSet& s) override { add("set ended " + std::to_string(s.size())); }
    void backKeyPressed() override { add("back"); }
    void accelerated(const Acceleration& a) override { add("accel " + std::to_string(a.x)); }
    void onEnter() override {
        Layer::onEnter();
        add("enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        add("finished");
    }
    void onExit() override {
        add("exit");
        Layer::onExit();
    }

private:
    void add(const std::string& s) { m_log->push_back(m_name + " " + s); }
    std::vector<std::string>* m_log;
    std::string m_name;
    bool m_claim;
};

struct World {
    // Declared first, destroyed last: the director's scenes still log on exit.
    Recorder sink;
    std::vector<std::string> log;
    Director director{"/nonexistent"};
    World() {
        director.setFrameSize({640, 960});
        director.setDesignResolution({320, 480});
        director.setEventSink(&sink);
    }
    ProbeLayer* run(const std::string& name, TouchMode mode = TouchMode::Single, bool claim = true) {
        auto scene = Scene::create(name);
        auto* layer = scene->addChild(std::make_unique<ProbeLayer>(&log, name, claim));
        layer->setTouchMode(mode);
        layer->setTouchEnabled(true);
        director.runWithScene(std::move(scene));
        return layer;
    }
    void touch(TouchPhase phase, std::vector<std::pair<int, Vec2>> points) {
        std::vector<RawTouch> raw;
        for (auto& [id, p] : points) {
            const Vec2 px = director.designToScreen(p);
            raw.push_back({id, px.x, px.y});
        }
        director.queueTouches(phase, raw);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director.mainLoop(kDt);
    }
};

TEST(Fit, ShowAllCentresTheDesignAreaAndMapsPixelsBack) {
    Director d("/nonexistent");
    d.setFrameSize({480, 800});
    d.setDesignResolution({320, 480});
    EXPECT_FLOAT_EQ(d.fitScale(), 1.5f);
    EXPECT_FLOAT_EQ(d.fitOffsetPx().y, 40);  // bars of 40 px above and below
    const Vec2 p = d.screenToDesign(d.designToScreen({160.25f, 300.5f}).x, d.designToScreen({160.25f, 300.5f}).y);
    EXPECT_NEAR(p.x, 160.25f, 1e-4);
    EXPECT_NEAR(p.y, 300.5f, 1e-4);
    // Over a bar: outside the design area, delivered all the same.
    EXPECT_LT(d.screenToDesign(10, 790).y, 0);
}

TEST(TouchDispatch, MenusAnswerBeforeLayersAndSwallowWhatTheyClaim) {
    World w;
    ProbeLayer* layer = w.run("A");
    int pressed = 0;
    auto menu = Menu::create();
    auto normal = Sprite::create("button.png");  // placeholder: 16 x 16 points
    auto item = MenuItem::create(std::move(normal), nullptr, nullptr, [&](MenuItem*) { ++pressed; });
    item->setAnchorPoint({0, 0});
    item->setPosition({100, 100});
    menu->addItem(std::move(item));
    layer->addChild(std::move(menu));
    w.touch(TouchPhase::Began, {{0, {105, 105}}});
    w.touch(TouchPhase::Ended, {{0, {105, 105}}});
    w.touch(TouchPhase::Began, {{1, {200, 200}}});
    w.touch(TouchPhase::Ended, {{1, {200, 200}}});
    w.frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"A enter", "A finished", "A began 1", "A ended 1"}));
}

TEST(TouchDispatch, AClaimedTouchComesBackToItsHandlerOnly) {
    World w;
    w.run("A");
    auto* second = w.director.runningScene()->addChild(std::make_unique<ProbeLayer>(&w.log, "B"));
    second->setTouchEnabled(true);
    w.log.clear();
    w.touch(TouchPhase::Began, {{3, {10, 10}}});
    w.touch(TouchPhase::Moved, {{3, {20, 10}}});
    w.touch(TouchPhase::Ended, {{3, {20, 10}}});
    w.frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"A began 3", "A moved 3", "A ended 3"}));
}

TEST(TouchDispatch, SetLayersGetWhatNoSingleHandlerSwallowed) {
    World w;
    w.run("A", TouchMode::Set);
    auto* single = w.director.runningScene()->addChild(std::make_unique<ProbeLayer>(&w.log, "S", false));
    single->setTouchEnabled(true);
    w.log.clear();
    w.touch(TouchPhase::Began, {{1, {10, 10}}, {2, {50, 50}}});
    w.touch(TouchPhase::Moved, {{1, {12, 10}}});
    w.frames(1);
    // One event with two fingers is one set; S declined both.
    EXPECT_EQ(w.log, (std::vector<std::string>{"S began 1", "S began 2", "A set began 2", "A set moved 1"}));
}

TEST(TouchDispatch, ModeIsFixedWhenTouchIsEnabled) {
    World w;
    ProbeLayer* layer = w.run("A", TouchMode::Single);
    layer->setTouchMode(TouchMode::Set);  // too late
    w.log.clear();
    w.touch(TouchPhase::Began, {{0, {10, 10}}});
    w.frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"A began 0"}));
}

TEST(TouchDispatch, TwoMovesQueuedInOneFrameAreTwoEvents) {
    World w;
    w.run("A");
    w.touch(TouchPhase::Began, {{0, {10, 10}}});
    w.touch(TouchPhase::Moved, {{0, {11, 10}}});
    w.touch(TouchPhase::Moved, {{0, {12, 10}}});
    w.log.clear();
    w.frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"A began 0", "A moved 0", "A moved 0"}));
}

TEST(Transitions, FadeOrderTimingAndNoInputWhileItRuns) {
    World w;
    w.run("Old");
    w.log.clear();
    auto next = Scene::create("New");
    next->addChild(std::make_unique<ProbeLayer>(&w.log, "New"))->setTouchEnabled(true);
    w.director.replaceSceneWithFade(std::move(next), 1.0f);
    EXPECT_EQ(w.sink.lines.back(), "fade 1 New");
    w.frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"New enter"}));  // enters when the fade begins
    w.touch(TouchPhase::Began, {{0, {10, 10}}});
    w.director.queueBackKey();
    w.frames(57);
    EXPECT_TRUE(w.director.isInTransition());
    EXPECT_EQ(w.log.size(), 1u) << "input reached a scene during the fade";
    w.frames(3);
    EXPECT_FALSE(w.director.isInTransition());
    EXPECT_EQ(w.log, (std::vector<std::string>{"New enter", "Old exit", "New finished"}));
    EXPECT_EQ(w.sink.lines.back(), "scene New");
    EXPECT_EQ(w.director.runningScene()->name(), "New");
}

TEST(Transitions, TheCoverIsBlackAtTheMidpoint) {
    World w;
    w.run("Old");
    w.director.replaceSceneWithFade(Scene::create("New"), 1.0f);
    w.frames(30);
    const auto& quads = w.director.drawList().quads;
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.back().texture, nullptr);
    EXPECT_NEAR(quads.back().a, 1.0f, 0.05f);
}

TEST(Transitions, AReplaceDuringAFadeWaitsForItsEnd) {
    World w;
    w.run("Old");
    w.director.replaceSceneWithFade(Scene::create("Mid"), 0.2f);
    w.frames(2);
    w.director.replaceScene(Scene::create("Last"));
    w.frames(10);  // 12 frames: the 0.2 s fade has just ended
    EXPECT_EQ(w.director.runningScene()->name(), "Mid");
    w.frames(1);
    EXPECT_EQ(w.director.runningScene()->name(), "Last");
}

TEST(Transitions, AButtonMayReplaceTheSceneItLivesIn) {
    World w;
    ProbeLayer* layer = w.run("A");
    auto menu = Menu::create();
    auto item = MenuItem::create(Sprite::create("b.png"), nullptr, nullptr, [&](MenuItem*) {
        w.director.replaceScene(Scene::create("B"));
        w.director.replaceScene(Scene::create("C"));  // the last request wins
    });
    item->setAnchorPoint({0, 0});
    item->setPosition({0, 0});
    menu->addItem(std::move(item));
    layer->addChild(std::move(menu));
    w.touch(TouchPhase::Began, {{0, {5, 5}}});
    w.touch(TouchPhase::Ended, {{0, {5, 5}}});
    w.frames(2);
    EXPECT_EQ(w.director.runningScene()->name(), "C");
}

TEST(BackKeyAndAccelerometer, ReachTheLayersThatAskedForThem) {
    World w;
    ProbeLayer* layer = w.run("A");
    layer->setBackKeyEnabled(true);
    layer->setAccelerometerEnabled(true);
    w.log.clear();
    w.director.setAcceleration({0.5, 0, -0.8});
    w.director.queueBackKey();
    w.frames(2);
    EXPECT_EQ(w.log, (std::vector<std::string>{"A back", "A accel 0.500000", "A accel 0.500000"}));
}

// --- menus ---------------------------------------------------------------------------

struct MenuWorld : World {
    Menu* menu = nullptr;
    MenuItem* item = nullptr;
    MenuItem* other = nullptr;
    int a = 0, b = 0;
    MenuWorld() {
        ProbeLayer* layer = run("A", TouchMode::Single, false);
        auto m = Menu::create();
        item = m->addItem(MenuItem::create(Sprite::create("a.png"), Sprite::create("a.png"), nullptr,
                                           [this](MenuItem*) { ++a; }));
        item->setAnchorPoint({0, 0});
        item->setPosition({0, 0});  // 0-16 x 0-16 (placeholder)
        other = m->addItem(MenuItem::create(Sprite::create("a.png"), nullptr, nullptr, [this](MenuItem*) { ++b; }));
        other->setAnchorPoint({0, 0});
        other->setPosition({50, 0});
        menu = layer->addChild(std::move(m));
        log.clear();
    }
};

TEST(MenuItems, PressOnBeginRunOnEndOverTheItem) {
    MenuWorld w;
    w.touch(TouchPhase::Began, {{0, {5, 5}}});
    w.frames(1);
    EXPECT_TRUE(w.item->isSelected());
    EXPECT_EQ(w.a, 0);
    w.touch(TouchPhase::Ended, {{0, {6, 6}}});
    w.frames(1);
    EXPECT_FALSE(w.item->isSelected());
    EXPECT_EQ(w.a, 1);
}

TEST(MenuItems, LeavingUnpressesMovingOntoAnotherPressesThat) {
    MenuWorld w;
    w.touch(TouchPhase::Began, {{0, {5, 5}}});
    w.touch(TouchPhase::Moved, {{0, {30, 5}}});
    w.frames(1);
    EXPECT_FALSE(w.item->isSelected());
    w.touch(TouchPhase::Moved, {{0, {55, 5}}});
    w.frames(1);
    EXPECT_TRUE(w.other->isSelected());
    w.touch(TouchPhase::Ended, {{0, {55, 5}}});
    w.frames(1);
    EXPECT_EQ(w.a, 0);
    EXPECT_EQ(w.b, 1);
}

TEST(MenuItems, CancelRunsNothing) {
    MenuWorld w;
    w.touch(TouchPhase::Began, {{0, {5, 5}}});
    w.touch(TouchPhase::Cancelled, {{0, {5, 5}}});
    w.frames(1);
    EXPECT_EQ(w.a, 0);
    EXPECT_FALSE(w.item->isSelected());
}

TEST(MenuItems, DisabledOrHiddenMenusAndHiddenAncestorsLetTouchesThrough) {
    struct Case {
        const char* why;
        void (*setup)(MenuWorld&);
    } cases[] = {
        {"menu disabled", [](MenuWorld& w) { w.menu->setEnabled(false); }},
        {"menu hidden", [](MenuWorld& w) { w.menu->setVisible(false); }},
        {"layer hidden", [](MenuWorld& w) { w.menu->parent()->setVisible(false); }},
        {"item disabled", [](MenuWorld& w) { w.item->setEnabled(false); }},
        {"item hidden", [](MenuWorld& w) { w.item->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MenuWorld w;
        c.setup(w);
        w.touch(TouchPhase::Began, {{0, {5, 5}}});
        w.touch(TouchPhase::Ended, {{0, {5, 5}}});
        w.frames(1);
        EXPECT_EQ(w.a, 0);
        EXPECT_EQ(w.log, (std::vector<std::string>{"A began 0"}));  // the layer had its turn
    }
}

TEST(MenuItems, OpacityPassesToItemsAndTheirImages) {
    MenuWorld w;
    w.menu->setOpacity(0);
    w.menu->runAction(fadeIn(0.3f));
    w.frames(30);
    EXPECT_EQ(w.item->opacity(), 255);
    for (const auto& c : w.item->children()) EXPECT_EQ(c->opacity(), 255);
}

// --- scheduler ----------------------------------------------------------------------------

TEST(Scheduler, PerFrameAndIntervalStepsWithElapsedReset) {
    World w;
    Node* n = w.run("A");
    std::vector<float> every, interval;
    n->schedule([&](float dt) { every.push_back(dt); });
    n->schedule([&](float e) { interval.push_back(e); }, 0.1f);
    w.frames(14);
    EXPECT_EQ(every.size(), 14u);
    EXPECT_FLOAT_EQ(every[0], kDt);
    ASSERT_EQ(interval.size(), 2u);  // at 6 frames (0.1 s) and 6 more: the count restarts from 0
    EXPECT_NEAR(interval[0], 6 * kDt, 1e-5);
    EXPECT_NEAR(interval[1], 6 * kDt, 1e-5);
}

TEST(Scheduler, UnscheduleFromInsideAStepTakesEffectAtOnce) {
    World w;
    Node* n = w.run("A");
    int first = 0, second = 0;
    StepId b = 0;
    n->schedule([&](float) {
        ++first;
        n->unscheduleAllSteps();
    });
    b = n->schedule([&](float) { ++second; });
    (void)b;
    w.frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(Scheduler, StepsScheduledDuringTheStepPhaseRunNextFrame) {
    World w;
    Node* n = w.run("A");
    std::vector<uint64_t> ran;
    n->scheduleOnce([&] { n->schedule([&](float) { ran.push_back(w.director.frameCount()); }); }, 0);
    w.frames(3);
    EXPECT_EQ(ran, (std::vector<uint64_t>{2, 3}));
}

TEST(Scheduler, StepsAndActionsWaitUntilTheSceneEnters) {
    World w;
    w.run("A");
    auto scene = Scene::create("B");
    Node* n = scene->addChild(std::make_unique<Node>());
    int steps = 0;
    n->schedule([&](float) { ++steps; });
    n->runAction(moveTo(0.1f, {10, 0}));
    w.frames(5);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(n->position().x, 0);
    w.director.replaceSceneWithFade(std::move(scene), 1.0f);
    w.frames(10);  // the new scene enters when its fade begins
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(n->position().x, 10);
}

TEST(Scheduler, PauseStopsActionsAndStepsButNotDrawing) {
    World w;
    Node* n = w.run("A");
    int steps = 0;
    n->schedule([&](float) { ++steps; });
    w.director.pause();
    w.frames(5);
    EXPECT_EQ(steps, 0);
    w.director.resume();
    w.frames(1);
    EXPECT_EQ(steps, 1);
}

}  // namespace
