#include "Director.h"

#include <algorithm>
#include <cstdio>

#include "Label.h"
#include "Layer.h"
#include "Menu.h"

namespace engine {

namespace {
Director* g_current = nullptr;

const Node* rootOf(const Node* n) {
    while (n && n->parent()) n = n->parent();
    return n;
}

std::string formatSeconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(s));
    return buf;
}
}  // namespace

struct Director::Transition {
    std::unique_ptr<Scene> incoming;
    float duration;
    float elapsed = 0;
    bool started = false;
};

Director::Director(std::string assetRoot) : m_textures(std::move(assetRoot)), m_previous(g_current) {
    g_current = this;
}

Director::~Director() {
    // Scenes go first: their nodes unhook their actions and steps from us.
    m_pending.reset();
    if (m_transition) {
        if (m_transition->incoming && m_transition->incoming->isRunning()) m_transition->incoming->onExit();
        m_transition.reset();
    }
    if (m_running && m_running->isRunning()) m_running->onExit();
    m_running.reset();
    m_graveyard.clear();
    m_oldScenes.clear();
    if (g_current == this) g_current = m_previous;
}

Director* Director::current() { return g_current; }

void Director::setDesignResolution(Size points) {
    m_designSize = points;
    const float sx = m_frameSize.width / points.width, sy = m_frameSize.height / points.height;
    m_fitScale = std::min(sx, sy);
    m_fitOffset = {(m_frameSize.width - points.width * m_fitScale) / 2,
                   (m_frameSize.height - points.height * m_fitScale) / 2};
}

Vec2 Director::screenToDesign(float xPx, float yPx) const {
    return {(xPx - m_fitOffset.x) / m_fitScale, ((m_frameSize.height - yPx) - m_fitOffset.y) / m_fitScale};
}

Vec2 Director::designToScreen(Vec2 p) const {
    return {m_fitOffset.x + p.x * m_fitScale, m_frameSize.height - (m_fitOffset.y + p.y * m_fitScale)};
}

// --- scenes -------------------------------------------------------------------

void Director::setRunning(std::unique_ptr<Scene> scene) {
    if (m_running) {
        if (m_running->isRunning()) m_running->onExit();
        m_oldScenes.push_back(std::move(m_running));
    }
    m_running = std::move(scene);
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    setRunning(std::move(scene));
    m_running->onEnter();
    if (!m_running->name().empty()) event("scene " + m_running->name());
    m_running->onEnterTransitionDidFinish();
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (m_pending) m_oldScenes.push_back(std::move(m_pending));
    m_pending = std::move(scene);
    m_pendingFade = -1;
}

void Director::replaceSceneWithFade(std::unique_ptr<Scene> scene, float seconds) {
    if (!scene) return;
    event("fade " + formatSeconds(seconds) + " " + scene->name());
    if (m_pending) m_oldScenes.push_back(std::move(m_pending));
    m_pending = std::move(scene);
    m_pendingFade = std::max(0.0f, seconds);
}

void Director::startPendingScene() {
    if (!m_pending || m_transition) return;
    std::unique_ptr<Scene> next = std::move(m_pending);
    if (m_pendingFade < 0 || !m_running) {
        setRunning(std::move(next));
        m_running->onEnter();
        event("scene " + m_running->name());
        m_running->onEnterTransitionDidFinish();
        return;
    }
    m_transition = std::make_unique<Transition>();
    m_transition->duration = m_pendingFade;
    m_transition->incoming = std::move(next);
    m_transition->incoming->onEnter();
}

void Director::stepTransition(float dt) {
    if (!m_transition) return;
    m_transition->elapsed += dt;
    if (m_transition->elapsed < m_transition->duration) return;
    std::unique_ptr<Transition> t = std::move(m_transition);
    setRunning(std::move(t->incoming));
    event("scene " + m_running->name());
    m_running->onEnterTransitionDidFinish();
}

// --- frame --------------------------------------------------------------------

float Director::pacedDelta(float measured) {
    if (m_firstFrameAfterResume) {
        m_firstFrameAfterResume = false;
        return 0;
    }
    return measured > 0.2f ? 1.0f / 60.0f : measured;
}

void Director::mainLoop(float dt) {
    ++m_frames;
    startPendingScene();
    while (!m_input.empty()) {
        InputEvent e = std::move(m_input.front());
        m_input.pop_front();
        deliver(e);
        if (m_afterEvent) m_afterEvent();
    }
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        Handler h = m_handlers[i];
        if (!h.alive || !h.layer || !h.layer->isAccelerometerEnabled()) continue;
        const Node* root = rootOf(h.layer);
        if (root == m_running.get() || (m_transition && root == m_transition->incoming.get()))
            h.layer->accelerated(m_accel);
    }
    if (!m_paused) {
        stepActions(dt);
        stepSteps(dt);
        stepTransition(dt);
    }
    buildDrawList();
    compact();
}

void Director::stepActions(float dt) {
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

void Director::stepSteps(float dt) {
    // Steps scheduled from here on wait for the next frame.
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

void Director::buildDrawList() {
    m_drawList.designSize = m_designSize;
    m_drawList.quads.clear();
    auto cover = [this](float alpha) {
        DrawQuad q;
        q.corners[0] = {0, 0};
        q.corners[1] = {m_designSize.width, 0};
        q.corners[2] = {m_designSize.width, m_designSize.height};
        q.corners[3] = {0, m_designSize.height};
        q.r = q.g = q.b = 0;
        q.a = std::clamp(alpha, 0.0f, 1.0f);
        m_drawList.quads.push_back(q);
    };
    if (m_transition) {
        const float half = m_transition->duration / 2;
        const float e = m_transition->elapsed;
        if (half <= 0) {
            cover(1);
        } else if (e < half) {
            if (m_running) m_running->visit(m_drawList, AffineTransform::identity());
            cover(e / half);
        } else {
            m_transition->incoming->visit(m_drawList, AffineTransform::identity());
            cover(1 - (e - half) / half);
        }
        return;
    }
    if (m_running) m_running->visit(m_drawList, AffineTransform::identity());
}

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

void Director::compact() {
    m_graveyard.clear();
    m_oldScenes.clear();
    dropDead(m_actions, m_actionsOf);
    dropDead(m_steps, m_stepsOf);
    std::erase_if(m_handlers, [](const Handler& h) { return !h.alive; });
}

// --- input ----------------------------------------------------------------------

void Director::queueTouches(TouchPhase phase, std::vector<RawTouch> touches) {
    if (touches.empty()) return;
    m_input.push_back({InputEvent::Touches, phase, std::move(touches)});
}

void Director::queueBackKey() { m_input.push_back({InputEvent::Back, TouchPhase::Began, {}}); }

bool Director::inRunningScene(const Node* node) const { return node && rootOf(node) == m_running.get(); }

void Director::deliver(const InputEvent& e) {
    if (e.kind == InputEvent::Back) {
        if (m_transition) return;
        for (size_t i = 0; i < m_handlers.size(); ++i) {
            Handler h = m_handlers[i];
            if (h.alive && h.layer && h.layer->isBackKeyEnabled() && inRunningScene(h.layer)) h.layer->backKeyPressed();
        }
        return;
    }
    deliverTouches(e.phase, e.touches);
}

void Director::deliverTouches(TouchPhase phase, const std::vector<RawTouch>& raw) {
    TouchSet touches;
    for (const RawTouch& r : raw) {
        const Vec2 p = screenToDesign(r.xPx, r.yPx);
        if (phase == TouchPhase::Began) m_touchStart[r.id] = p;
        const Vec2 prev = m_touchLast.count(r.id) && phase != TouchPhase::Began ? m_touchLast[r.id] : p;
        const Vec2 start = m_touchStart.count(r.id) ? m_touchStart[r.id] : p;
        touches.emplace_back(r.id, p, prev, start);
        m_touchLast[r.id] = p;
    }
    const bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    auto forget = [&] {
        if (!finished) return;
        for (const Touch& t : touches) {
            m_touchStart.erase(t.id());
            m_touchLast.erase(t.id());
            m_claims.erase(t.id());
        }
    };
    // Nothing reaches any scene while a transition runs; claims made before it
    // are dropped with the ends of their touches.
    if (m_transition) { forget(); return; }

    std::vector<bool> swallowed(touches.size(), false);
    if (phase == TouchPhase::Began) {
        // Menus first (they sit above every layer), then single-touch layers,
        // each in order of registration.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < m_handlers.size(); ++i) {
                for (size_t k = 0; k < touches.size(); ++k) {
                    const Handler h = m_handlers[i];  // copy: a handler may register others
                    if (swallowed[k] || !h.alive) continue;
                    bool claimed = false;
                    if (pass == 0 && h.menu && inRunningScene(h.menu)) {
                        claimed = h.menu->touchBegan(touches[k]);
                    } else if (pass == 1 && h.layer && h.layer->isTouchEnabled() &&
                               h.layer->touchMode() == TouchMode::Single && inRunningScene(h.layer)) {
                        claimed = h.layer->touchBegan(touches[k]);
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
            const Handler h = it->second;
            if (h.menu) {
                if (phase == TouchPhase::Moved) h.menu->touchMoved(touches[k]);
                else if (phase == TouchPhase::Ended) h.menu->touchEnded(touches[k]);
                else h.menu->touchCancelled(touches[k]);
            } else if (h.layer) {
                if (phase == TouchPhase::Moved) h.layer->touchMoved(touches[k]);
                else if (phase == TouchPhase::Ended) h.layer->touchEnded(touches[k]);
                else h.layer->touchCancelled(touches[k]);
            }
        }
    }
    TouchSet rest;
    for (size_t k = 0; k < touches.size(); ++k)
        if (!swallowed[k]) rest.push_back(touches[k]);
    forget();
    if (rest.empty()) return;
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        const Handler h = m_handlers[i];
        if (!h.alive || !h.layer || !h.layer->isTouchEnabled() || h.layer->touchMode() != TouchMode::Set ||
            !inRunningScene(h.layer))
            continue;
        switch (phase) {
            case TouchPhase::Began: h.layer->touchesBegan(rest); break;
            case TouchPhase::Moved: h.layer->touchesMoved(rest); break;
            case TouchPhase::Ended: h.layer->touchesEnded(rest); break;
            case TouchPhase::Cancelled: h.layer->touchesCancelled(rest); break;
        }
    }
}

// --- registries -------------------------------------------------------------------

void Director::addAction(Node* target, ActionPtr action) {
    m_actions.push_back(std::make_unique<ActionEntry>(ActionEntry{target, std::move(action)}));
    m_actionsOf[target].push_back(m_actions.back().get());
}

void Director::removeActions(Node* target) { dropTarget(m_actionsOf, target); }

size_t Director::actionCount(Node* target) const {
    auto it = m_actionsOf.find(target);
    if (it == m_actionsOf.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const ActionEntry* e) { return e->alive; }));
}

StepId Director::addStep(Node* target, std::function<void(float)> step, float interval, bool once) {
    const StepId id = m_nextStep++;
    m_steps.push_back(std::make_unique<StepEntry>(StepEntry{id, target, std::move(step), std::max(0.0f, interval), 0, once, true}));
    m_stepsOf[target].push_back(m_steps.back().get());
    return id;
}

void Director::removeStep(StepId id) {
    for (const auto& e : m_steps)
        if (e->id == id) e->alive = false;
}

void Director::removeSteps(Node* target) { dropTarget(m_stepsOf, target); }

void Director::registerLayer(Layer* layer) {
    for (const Handler& h : m_handlers)
        if (h.alive && h.layer == layer) return;
    m_handlers.push_back({layer, nullptr, true});
}

void Director::registerMenu(Menu* menu) {
    for (const Handler& h : m_handlers)
        if (h.alive && h.menu == menu) return;
    m_handlers.push_back({nullptr, menu, true});
}

void Director::unregisterLayer(Layer* layer) {
    for (Handler& h : m_handlers)
        if (h.layer == layer) h.alive = false;
    std::erase_if(m_claims, [layer](const auto& kv) { return kv.second.layer == layer; });
}

void Director::unregisterMenu(Menu* menu) {
    for (Handler& h : m_handlers)
        if (h.menu == menu) h.alive = false;
    std::erase_if(m_claims, [menu](const auto& kv) { return kv.second.menu == menu; });
}

void Director::preloadPictures() {
    // Two workers decode the whole folder within the loading scene's 2.1 s; more
    // only raise the peak memory (each holds a picture in flight) and take
    // cores from the frame loop.
    if (m_preloadWorkers > 0) m_textures.preload(m_textures.pictureFiles(), m_preloadWorkers);
}

const BitmapFont* Director::font(const std::string& file) {
    if (auto it = m_fonts.find(file); it != m_fonts.end()) return it->second.get();
    std::string text, error;
    auto f = std::make_unique<BitmapFont>();
    if (!m_textures.readText(file, text)) {
        std::fprintf(stderr, "engine: cannot read font %s/%s; labels stay empty\n", m_textures.root().c_str(), file.c_str());
        f.reset();
    } else if (!parseBitmapFont(text, *f, error)) {
        std::fprintf(stderr, "engine: font %s is broken (%s); labels stay empty\n", file.c_str(), error.c_str());
        f.reset();
    }
    const BitmapFont* raw = f.get();
    m_fonts.emplace(file, std::move(f));
    return raw;
}

}  // namespace engine
