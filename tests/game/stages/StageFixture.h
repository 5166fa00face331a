// Shared scaffolding for stage scenario tests: a headless session that has
// faded into one stage and can poke at its children.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/headless/Session.h"
#include "engine/Label.h"
#include "stage/DigitPanels.h"
#include "stage/GameSceneDefault.h"

namespace stagetest {

// A row of a table of points a rule answers yes or no: a knock, a grab, a catch.
struct PointCase {
    const char* why;
    engine::Vec2 point;
    bool expected;
};

// A clear as the log says it: "clear stage=N time=T points=P rank=R best=new|old".
struct Clear {
    int stage = 0, time = 0, points = 0, rank = 0;
    bool newBest = false;
};

// The first clear logged since entry `from`, of `stage` (of any stage when 0).
inline std::optional<Clear> clearSince(const headless::Session& session, size_t from = 0, int stage = 0) {
    for (const std::string& e : session.eventsSince(from)) {
        Clear c;
        char best[4] = {};
        if (std::sscanf(e.c_str(), "clear stage=%d time=%d points=%d rank=%d best=%3s", &c.stage, &c.time, &c.points,
                        &c.rank, best) != 5)
            continue;
        if (stage != 0 && c.stage != stage) continue;
        c.newBest = std::string(best) == "new";
        return c;
    }
    return std::nullopt;
}

class StageSession {
public:
    explicit StageSession(int stage, headless::SessionOptions options = {}) : session(options) {
        session.launchStage(stage);
        session.wait(1.1);  // the 1.0 s fade into the stage
    }

    velmora::GameSceneDefault& stage() {
        auto* s = dynamic_cast<velmora::GameSceneDefault*>(session.director().runningScene()->mainLayer());
        EXPECT_NE(s, nullptr) << "no stage is running, the scene is " << session.runningSceneName();
        return *s;
    }
    engine::Node* node(int tag) { return stage().getChildByTag(tag); }
    engine::Sprite* sprite(int tag) { return stage().getChildByTag<engine::Sprite>(tag); }
    int state() { return stage().stageState; }

    // Taps and runs the frame that delivers it.
    void tap(float x, float y) {
        session.tap(x, y);
        session.frames(1);
    }
    // The events logged by `fn`, without frame numbers.
    template <class F>
    std::vector<std::string> eventsOf(F&& fn) {
        const size_t from = session.log().size();
        fn();
        return session.eventsSince(from);
    }
    static bool has(const std::vector<std::string>& events, const std::string& e) {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
    // Runs frames until the door's fade-in has ended and the goal shows.
    void waitForDoor() { session.wait(0.4); }
    bool cleared() { return clearSince(session).has_value(); }

    headless::Session session;
};

using Events = std::vector<std::string>;

inline engine::Vec2 positionOf(StageSession& s, int tag) { return s.node(tag)->position(); }

inline std::string pictureOf(StageSession& s, int tag) {
    const engine::Sprite* sprite = s.sprite(tag);
    return sprite && sprite->texture() ? sprite->texture()->name() : "none";
}

inline int countOf(const Events& events, const std::string& e) {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

// True when `second` is logged right after `first`, nothing between them.
inline bool followedBy(const Events& events, const std::string& first, const std::string& second) {
    for (size_t i = 0; i + 1 < events.size(); ++i)
        if (events[i] == first && events[i + 1] == second) return true;
    return false;
}

inline std::string joined(const Events& events) {
    std::string out;
    for (const std::string& e : events) out += "[" + e + "] ";
    return out;
}

inline Events tapEvents(StageSession& s, float x, float y) {
    return s.eventsOf([&] { s.tap(x, y); });
}

// Holds the device at (x, y, z) for `frames` frames; returns what they logged.
inline Events tilt(StageSession& s, double x, double y, double z, int frames = 1) {
    return s.eventsOf([&] {
        s.session.accel(x, y, z);
        s.session.frames(frames);
    });
}

// One finger's event and the frame that delivers it.
inline void fingerDown(StageSession& s, int id, float x, float y) {
    s.session.down({{id, x, y}});
    s.session.frames(1);
}
inline void fingerMove(StageSession& s, int id, float x, float y) {
    s.session.move({{id, x, y}});
    s.session.frames(1);
}
inline void fingerUp(StageSession& s, int id, float x, float y) {
    s.session.up({{id, x, y}});
    s.session.frames(1);
}

// One finger goes down at `from` and is already at `to` when the frame runs.
inline void hold(StageSession& s, int id, engine::Vec2 from, engine::Vec2 to) {
    s.session.down({{id, from.x, from.y}});
    s.session.move({{id, to.x, to.y}});
    s.session.frames(1);
}

// One finger goes down at `from`, moves through `via` a frame each, and lifts
// where it last was.
inline void dragThrough(StageSession& s, int id, engine::Vec2 from, const std::vector<engine::Vec2>& via) {
    fingerDown(s, id, from.x, from.y);
    engine::Vec2 last = from;
    for (engine::Vec2 p : via) {
        fingerMove(s, id, p.x, p.y);
        last = p;
    }
    fingerUp(s, id, last.x, last.y);
}

// The digit a number panel's label shows ("none" when there is no label).
inline std::string digitOf(StageSession& s, int panel) {
    auto* label = s.stage().getChildByTag<engine::Label>(velmora::kTagDigitLabel0 + panel);
    return label ? label->getString() : "none";
}

// Launches `stage` with the device held at (x, y, z) all through the entering
// fade and runs frames until the stage itself runs (two seconds at most);
// returns its layer, null when that is not a T.
template <class T = velmora::GameSceneDefault>
T* enterTilted(headless::Session& session, int stage, double x, double y, double z) {
    session.launchStage(stage);
    session.accel(x, y, z);
    const std::string name = "GameScene" + std::to_string(stage);
    for (int frames = 0; session.runningSceneName() != name && frames < 120; ++frames) session.frames(1);
    return dynamic_cast<T*>(session.director().runningScene()->mainLayer());
}

// The running stage as its own class, to read its fields.
template <class T>
T& stageAs(StageSession& s) {
    T* stage = dynamic_cast<T*>(&s.stage());
    EXPECT_NE(stage, nullptr) << "the running stage is not the one asked for";
    return *stage;
}

// Taps a number panel of the row at height `y`, `times` times; returns what
// the taps logged.
inline Events tapPanel(StageSession& s, int panel, float y, int times = 1) {
    return s.eventsOf([&] {
        for (int k = 0; k < times; ++k) s.tap(velmora::kPanelRowX[panel], y);
    });
}

// Opens the unlocked door with one tap and walks through it with the next.
inline void openAndLeave(StageSession& s, engine::Vec2 door = {160, 300}) {
    const Events opening = s.eventsOf([&] { s.tap(door.x, door.y); });
    EXPECT_TRUE(StageSession::has(opening, "sound se_dopen")) << joined(opening);
    EXPECT_FALSE(StageSession::has(opening, "sound se_don")) << joined(opening);
    s.waitForDoor();
    s.tap(door.x, door.y);
    EXPECT_TRUE(s.cleared());
}

}  // namespace stagetest
