/*
 * Drains SDL's queue and sorts what it finds: mouse and finger input becomes touches for the
 * director, keys become commands or tilts, and window events decide whether the game counts as
 * away. pollEvents passes the events one by one to handle, which feeds m_fingers, and queues the
 * gathered touches after the loop. The overlay is asked first about presses and keys, so an open
 * sheet or panel can keep them from the stage. Focus, minimizing and the player's pause meet in
 * updateBackground, which acts only when their combined result changes.
 */
#include "App.h"

#include <cstdio>

#include "NumberPadTilt.h"
#include "app/AppDelegate.h"

namespace desktop {

namespace {

constexpr float kDragThresholdWindow = 4;    // screen units before a right press on a pin is a drag

}  // namespace

// The recording gets the touches converted to design points, while the director is handed the same
// events still in frame pixels.
void App::queueFingers(const std::vector<frontend::FingerEvent>& events) {
    if (m_recorder) {
        for (const frontend::FingerEvent& e : events) {
            std::vector<SessionRecorder::Finger> fingers;
            for (const engine::RawTouch& t : e.touches)
                fingers.emplace_back(t.id, m_director.screenToDesign(t.xPx, t.yPx));
            m_recorder->touches(e.phase, fingers);
        }
    }
    frontend::queueFingerEvents(m_director, events);
}

void App::pollEvents() {
    // Read once per drain, so that all events of this call are mapped with the same fit, even when
    // a resize is among them.
    const frontend::WindowFit wf = windowFit();
    // A pin is grabbed within its marker; a drag starts a few screen units away.
    m_fingers.setDistances(frontend::Overlay::kMarkerRadius * m_director.fitScale(),
                           kDragThresholdWindow * wf.framePerWindowUnit());
    // Not SDL_PollEvent: after SDL_WaitEventTimeout the first poll ends at
    // SDL's end-of-poll marker, before the event that woke us.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e, wf);
    queueFingers(m_fingers.takeEvents());
}

void App::handle(const SDL_Event& e, const frontend::WindowFit& wf) {
    // Effects follow a press: a sound device closed while idle opens as the press arrives.
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || (e.type == SDL_KEYDOWN && !e.key.repeat))
        m_audio.expect();
    switch (e.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
        const engine::Vec2 p = wf.windowToFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const unsigned b = e.button.button;
        if (b == SDL_BUTTON_MIDDLE) {
            // A release always ends the drag, even if a panel opened in the meantime; a press
            // starts none while a panel is open.
            m_tiltDrag = down && !panelOpen();
            break;
        }
        // The side buttons take part here, so pressing one can resume a paused game or work the
        // settings panel, though only left and right go on to m_fingers.
        if (b <= SDL_BUTTON_X2) {
            if (down && overlayClaims(p)) {
                m_claims.claim(frontend::ClaimedPresses::Kind::Button, b);
                break;
            }
            // Without this, m_fingers would see a button go up that it never saw go down.
            if (!down && m_claims.release(frontend::ClaimedPresses::Kind::Button, b)) break;
        }
        if (e.button.button == SDL_BUTTON_LEFT) down ? m_fingers.leftDown(p) : m_fingers.leftUp(p);
        if (e.button.button == SDL_BUTTON_RIGHT) down ? m_fingers.rightDown(p) : m_fingers.rightUp(p);
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (m_tiltDrag || (SDL_GetModState() & KMOD_CTRL)) {
            if (panelOpen()) break;
            // Window units to design points: a drag tilts as far as it goes.
            const float k = wf.framePerWindowUnit() / m_director.fitScale();
            // Window y grows downwards, hence the minus. With 2 frame pixels per window unit and a
            // fit scale of 4, k is 0.5: a drag of 10 right and 6 down tilts by (5, -3).
            m_tilt.tiltByDrag(e.motion.xrel * k, -e.motion.yrel * k);
            break;
        }
        m_fingers.mouseMoved(wf.windowToFrame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const engine::Vec2 p = wf.normalizedToFrame(e.tfinger.x, e.tfinger.y);
        // Finger ids are per touch device; fold the device in.
        const int64_t id = static_cast<int64_t>(e.tfinger.touchId) * 1000003 + e.tfinger.fingerId;
        using Kind = frontend::ClaimedPresses::Kind;
        if (e.type == SDL_FINGERDOWN && overlayClaims(p)) {
            m_claims.claim(Kind::Finger, id);
            break;
        }
        // A claimed finger stays the overlay's until it lifts: motion only asks whether the claim
        // is held, the lift also ends it. Mouse motion needs no such check, since a claimed button
        // never reached m_fingers.
        if (e.type == SDL_FINGERUP ? m_claims.release(Kind::Finger, id) : m_claims.holds(Kind::Finger, id)) break;
        if (e.type == SDL_FINGERDOWN) m_fingers.fingerDown(id, p);
        else if (e.type == SDL_FINGERMOTION) m_fingers.fingerMoved(id, p);
        else m_fingers.fingerUp(id, p);
        break;
    }
    case SDL_KEYDOWN:
        key(e.key);
        break;
    case SDL_WINDOWEVENT:
        windowEvent(e.window.event);
        break;
    default:
        break;
    }
}

// Auto-repeat is dropped, so a held key acts once. The open sheet is asked before the open panel,
// and a key that either lets through goes on to the switch below.
void App::key(const SDL_KeyboardEvent& k) {
    if (k.repeat) return;
    if (m_overlay.isHelpVisible() && helpKey(k)) return;
    if (m_overlay.settings().isOpen() && settingsKey(k)) return;
    switch (k.keysym.sym) {
    case SDLK_s:
    case SDLK_F2:
        if (m_background) break;
        m_overlay.settings().open();
        tellSettings();
        break;
    case SDLK_p:
        // Not barred while away, unlike S, Back and H: the pause itself makes the game away, and P
        // must be able to end it.
        setPausedByPlayer(!m_pausedByPlayer);
        break;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        if (!m_background) {
            // Noted only when the director gets it too, so the recording holds no back key that
            // the game ignored.
            if (m_recorder) m_recorder->back();
            m_director.queueBackKey();
        }
        break;
    case SDLK_F1:
        m_overlay.toggleHelp();
        break;
    case SDLK_F11:
        toggleFullscreen();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (k.keysym.mod & KMOD_ALT) toggleFullscreen();
        break;
    case SDLK_0:
    case SDLK_KP_0:
    case SDLK_HOME:
        m_tilt.layFlat();
        break;
    case SDLK_f:
        m_tilt.toggleFaceDown();
        break;
    case SDLK_h:
        if (!m_background && !m_overlay.isHelpVisible()) m_hints.press();
        break;
    default: {
        int dx = 0, dy = 0;
        if (numberPadTilt(k.keysym.sym, dx, dy)) m_tilt.tiltTowards(dx, dy);
        break;
    }
    }
}

bool App::helpKey(const SDL_KeyboardEvent& k) {
    switch (k.keysym.sym) {
    case SDLK_F1:
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: m_overlay.toggleHelp(); return true;
    case SDLK_F11: return false;
    case SDLK_RETURN:
    // Alt+Enter goes on to the fullscreen case in key; a plain Enter is swallowed.
    case SDLK_KP_ENTER: return !(k.keysym.mod & KMOD_ALT);
    default: return true;
    }
}

bool App::settingsKey(const SDL_KeyboardEvent& k) {
    switch (k.keysym.sym) {
    case SDLK_s:
    case SDLK_F2:
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        m_overlay.settings().close();
        tellSettings();
        // Were S or F2 let through, key would open the panel again at once, and Escape would also
        // reach the game as a back key.
        return true;
    case SDLK_p:
        // Closes the panel yet lets the key through, so that the P case in key toggles the pause.
        m_overlay.settings().close();
        return false;
    case SDLK_F11: return false;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return !(k.keysym.mod & KMOD_ALT);
    default: return true;
    }
}

void App::windowEvent(Uint8 event) {
    // After these the window may no longer show the last frame. present skips frames that look
    // unchanged, so without this a still screen could stay stale.
    if (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED ||
        event == SDL_WINDOWEVENT_RESIZED || event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED)
        m_redraw.invalidate();
    switch (event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: m_focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: m_minimized = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    // Clears only the minimized flag: a window that comes back without focus still counts as away.
    case SDL_WINDOWEVENT_SHOWN: m_minimized = false; break;
    default: return;
    }
    updateBackground();
}

void App::updateBackground() {
    // Any one reason is enough. If the player pauses and the window then loses focus, away stays
    // true and nothing runs twice; ending the pause before focus returns leaves the game away.
    const bool away = m_minimized || !m_focused || m_pausedByPlayer;
    if (away == m_background) return;
    m_background = away;
    m_overlay.setPaused(away);
    velmora::AppDelegate* app = velmora::applicationDelegate();
    if (away) {
        // A finger held when the window goes away would never see its end.
        m_fingers.cancelHeld();
        // Sent now and not at the end of pollEvents, so that the ends of held touches reach the
        // recording and the director before the move to the background.
        queueFingers(m_fingers.takeEvents());
        if (m_recorder) m_recorder->background();
        if (app) app->applicationDidEnterBackground();
        // Comes after the app's own background step, so that anything stored there is flushed as
        // well.
        m_store.flush();
    } else {
        if (m_recorder) m_recorder->foreground();
        if (app) app->applicationWillEnterForeground();
    }
    if (m_opt.verbose) std::fprintf(stderr, "velmora: %s\n", away ? "background" : "foreground");
}

void App::toggleFullscreen() {
    m_mode.toggle();
    if (m_opt.verbose) std::fprintf(stderr, "velmora: %s\n", m_mode.isFullscreen() ? "fullscreen" : "window");
    m_logNextFit = m_opt.verbose;
}

}  // namespace desktop
