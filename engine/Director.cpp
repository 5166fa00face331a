/*
 * Drives the game frame by frame and owns the scenes that take part in it. mainLoop first brings
 * in a requested scene, then delivers queued input and tilt, steps actions, scheduled steps and
 * the fade, builds the draw list, and finally frees what the frame left behind. Scene requests
 * only fill m_pending; startPendingScene swaps it in or starts a transition, which stepTransition
 * completes. Replaced scenes wait in m_oldScenes until compact, so code running inside one does
 * not lose it mid-frame.
 */
#include "Director.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "Sprite.h"

namespace engine {

namespace {
Director* g_current = nullptr;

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

// Directors nest: each remembers the one before it, and the destructor brings that one back if
// this is still the current one.
Director::Director(std::string assetRoot) : m_runtime(std::move(assetRoot)), m_previous(g_current) {
    g_current = this;
}

Director::~Director() {
    // Scenes go first: their nodes unhook their actions and steps from us.
    m_pending.reset();
    if (m_transition) {
        // During a fade both scenes have been entered, so both need onExit. A pending scene was
        // never entered and is simply dropped above.
        if (m_transition->incoming && m_transition->incoming->isRunning()) m_transition->incoming->onExit();
        m_transition.reset();
    }
    if (m_running && m_running->isRunning()) m_running->onExit();
    m_running.reset();
    m_runtime.scheduler.releaseRetired();
    m_oldScenes.clear();
    if (g_current == this) g_current = m_previous;
}

Director* Director::current() { return g_current; }

// Uses the frame size as it is now, so call it again after that changes; both sides of points must
// be above 0. A 640 x 1136 frame with a 320 x 480 design gives factors 2 and 2.37, so the scale is
// 2 and the offset (0, 88).
void Director::setDesignResolution(Size points) {
    m_runtime.designSize = points;
    const float sx = m_frameSize.width / points.width, sy = m_frameSize.height / points.height;
    m_fitScale = std::min(sx, sy);
    m_fitOffset = {(m_frameSize.width - points.width * m_fitScale) / 2,
                   (m_frameSize.height - points.height * m_fitScale) / 2};
}

Vec2 Director::screenToDesign(float xPx, float yPx) const {
    // Flips y, as screen y runs down and design y up. With the numbers above, 88 pixels from the
    // top gives (1136 - 88 - 88) / 2 = 480, the top edge of the design. Touches in the border come
    // out below 0 or beyond the design size.
    return {(xPx - m_fitOffset.x) / m_fitScale, ((m_frameSize.height - yPx) - m_fitOffset.y) / m_fitScale};
}

Vec2 Director::designToScreen(Vec2 p) const {
    return {m_fitOffset.x + p.x * m_fitScale, m_frameSize.height - (m_fitOffset.y + p.y * m_fitScale)};
}

// --- scenes -------------------------------------------------------------------

namespace {
void addPicturesOf(const Node& node, std::set<const Texture*>& out) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->texture()) out.insert(sprite->texture());
    for (const auto& child : node.children()) addPicturesOf(*child, out);
}
}  // namespace

// Needs a scene. Leaves onEnter to the caller, because a scene that arrives by a fade was entered
// when the fade began.
void Director::setRunning(std::unique_ptr<Scene> scene) {
    const int left = m_running ? m_running->pictureGroup() : 0;
    if (m_running) {
        if (m_running->isRunning()) m_running->onExit();
        // Kept rather than destroyed, so pointers to its nodes hold until compact.
        m_oldScenes.push_back(std::move(m_running));
    }
    m_running = std::move(scene);
    TextureCache& pictures = m_runtime.textures;
    pictures.setGroup(m_running->pictureGroup());
    // Left for another group (not a retry): by now the new scene's pictures
    // are decoded, and what it shows of the old group's stays.
    if (left != 0 && left != m_running->pictureGroup()) {
        std::set<const Texture*> shown;
        addPicturesOf(*m_running, shown);
        pictures.letGo(left, shown);
    }
}

// Takes effect at once instead of at the next frame, and leaves any pending request in place.
void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    scene->bindRuntime(m_runtime);
    setRunning(std::move(scene));
    m_running->onEnter();
    if (!m_running->name().empty()) event("scene " + m_running->name());
    m_running->onEnterTransitionDidFinish();
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    scene->bindRuntime(m_runtime);
    // The latest request wins; the one it displaces lives on until compact.
    if (m_pending) m_oldScenes.push_back(std::move(m_pending));
    m_pending = std::move(scene);
    m_pendingFade = -1;
}

void Director::replaceSceneWithFade(std::unique_ptr<Scene> scene, float seconds) {
    if (!scene) return;
    scene->bindRuntime(m_runtime);
    event("fade " + formatSeconds(seconds) + " " + scene->name());
    if (m_pending) m_oldScenes.push_back(std::move(m_pending));
    m_pending = std::move(scene);
    // Clamped because a negative value means no fade. A fade of 0 seconds still goes through a
    // transition, which ends in the frame it starts unless the director is paused.
    m_pendingFade = std::max(0.0f, seconds);
}

void Director::startPendingScene() {
    if (!m_pending || m_transition) return;
    // Moved out first, so a request made from onEnter fills an empty m_pending and waits for a
    // later frame.
    std::unique_ptr<Scene> next = std::move(m_pending);
    // With no scene to fade from, a requested fade becomes a plain swap.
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
    // What it asks for during the fade is its own.
    m_runtime.textures.setGroup(m_transition->incoming->pictureGroup());
    // Entered while the old scene still runs, so both are stepped until the fade ends.
    m_transition->incoming->onEnter();
}

void Director::runSteps(FrameStepper& stepper, double seconds, const std::function<void()>& beforeStep,
                        const std::function<void()>& afterStep) {
    // The number of steps is fixed up front, but m_animating is tested before each, so
    // stopAnimation called within a step cancels the rest.
    for (int n = stepper.stepsAt(seconds); n > 0 && m_animating; --n) {
        if (beforeStep) beforeStep();
        mainLoop(static_cast<float>(FrameStepper::kStep));
        if (afterStep) afterStep();
    }
}

int Director::framesUntilBusy(int most) const {
    // Checked before the pause, because a paused director still swaps scenes and delivers input.
    if (most <= 1 || m_pending || m_transition || !m_input.empty()) return 1;
    if (m_runtime.dispatch.takesAcceleration(m_running.get())) return 1;
    // Actions, steps and fades stand still while paused, so nothing can come due.
    if (m_paused) return most;
    return m_runtime.scheduler.firstBusyFrame(static_cast<float>(FrameStepper::kStep), most);
}

void Director::stepTransition(float dt) {
    if (!m_transition) return;
    m_transition->elapsed += dt;
    if (m_transition->elapsed < m_transition->duration) return;
    // Taken out of the member first, so isInTransition is already false in the callbacks below.
    std::unique_ptr<Transition> t = std::move(m_transition);
    setRunning(std::move(t->incoming));
    event("scene " + m_running->name());
    m_running->onEnterTransitionDidFinish();
}

// --- frame --------------------------------------------------------------------

void Director::mainLoop(float dt) {
    ++m_frames;
    startPendingScene();
    while (!m_input.empty()) {
        // Removed from the queue before delivery, so a handler may queue more input; the loop
        // delivers that in this same frame.
        InputEvent e = std::move(m_input.front());
        m_input.pop_front();
        deliver(e);
        if (m_afterEvent) m_afterEvent();
    }
    m_runtime.dispatch.accelerate(m_accel, m_running.get(), m_transition ? m_transition->incoming.get() : nullptr);
    // A pause holds actions, steps and fades only; input, tilt, scene swaps and drawing go on.
    if (!m_paused) {
        m_runtime.scheduler.stepActions(dt);
        m_runtime.scheduler.stepSteps(dt);
        stepTransition(dt);
    }
    buildDrawList();
    compact();
}

void Director::buildDrawList() {
    const Size designSize = m_runtime.designSize;
    m_drawList.designSize = designSize;
    m_drawList.quads.clear();
    // A black quad over the design area, pushed after the scene's own quads so that it lies on
    // top.
    auto cover = [this, designSize](float alpha) {
        DrawQuad q;
        q.corners[0] = {0, 0};
        q.corners[1] = {designSize.width, 0};
        q.corners[2] = {designSize.width, designSize.height};
        q.corners[3] = {0, designSize.height};
        q.r = q.g = q.b = 0;
        q.a = std::clamp(alpha, 0.0f, 1.0f);
        m_drawList.quads.push_back(q);
    };
    if (m_transition) {
        // For a fade of 1 s, half is 0.5: at 0.25 s the old scene lies under a cover of 0.5, at
        // 0.5 s the new one under a full cover, and at 0.75 s the new one under 0.5.
        const float half = m_transition->duration / 2;
        const float e = m_transition->elapsed;
        if (half <= 0) {
            // A fade without length has no halves to divide by; if a pause holds it, the screen
            // stays black.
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

void Director::compact() {
    m_runtime.scheduler.releaseRetired();
    // Old scenes die before the scheduler and the dispatch compact, because their nodes still
    // unhook actions and steps as they go.
    m_oldScenes.clear();
    m_runtime.scheduler.compact();
    m_runtime.dispatch.compact();
}

// --- input ----------------------------------------------------------------------

void Director::queueTouches(TouchPhase phase, std::vector<RawTouch> touches) {
    // An empty batch would deliver nothing, yet make framesUntilBusy answer 1.
    if (touches.empty()) return;
    m_input.push_back({InputEvent::Touches, phase, std::move(touches)});
}

void Director::queueBackKey() { m_input.push_back({InputEvent::Back, TouchPhase::Began, {}}); }

void Director::deliver(const InputEvent& e) {
    if (e.kind == InputEvent::Back) {
        // A back key pressed during a fade is dropped, while touches are passed on with a flag
        // that tells the dispatch of the fade.
        if (!m_transition) m_runtime.dispatch.backKey(m_running.get());
        return;
    }
    TouchSet touches;
    touches.reserve(e.touches.size());
    // Converted on delivery, so the fit in force now applies, not the one when the touch was
    // queued.
    for (const RawTouch& r : e.touches) touches.emplace_back(r.id, screenToDesign(r.xPx, r.yPx));
    m_runtime.dispatch.touches(e.phase, touches, m_running.get(), m_transition != nullptr);
}

void Director::preloadPictures(const std::function<bool(const std::string&)>& wanted) {
    // Two workers decode the whole folder within the loading scene's 2.1 s; more
    // only raise the peak memory (each holds a picture in flight) and take
    // cores from the frame loop.
    if (m_preloadWorkers == 0) return;
    TextureCache& t = m_runtime.textures;
    t.setWorkers(m_preloadWorkers);
    std::vector<std::string> files = t.pictureFiles();
    // Moves the wanted files to the front and keeps the order within both parts. Without a filter,
    // rest is the end and every file is decoded.
    const auto rest = wanted ? std::stable_partition(files.begin(), files.end(), wanted) : files.end();
    // Must come before the erase, which destroys the names from rest on.
    const std::vector<std::string> later(std::make_move_iterator(rest), std::make_move_iterator(files.end()));
    files.erase(rest, files.end());
    t.preload(files);
    t.learnSizes(later);
}

}  // namespace engine
