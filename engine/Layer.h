// A full-screen node that takes input: single touches or touch sets (the mode
// is fixed when touch input is enabled), the back key and accelerometer
// samples. Its position is its origin and its content size the design size.
#pragma once

#include <memory>

#include "Node.h"
#include "Touch.h"

namespace engine {

enum class TouchMode { Single, Set };

class Layer : public Node {
public:
    Layer();
    ~Layer() override;
    // The creation step; subclasses call the base first and fail if it fails.
    virtual bool init() { return true; }

    void setTouchMode(TouchMode mode) { m_pendingMode = mode; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    TouchMode touchMode() const { return m_mode; }
    void setBackKeyEnabled(bool enabled);
    void setAccelerometerEnabled(bool enabled);
    bool isBackKeyEnabled() const { return m_backKey; }
    bool isAccelerometerEnabled() const { return m_accel; }

    // Single touches: return true to claim the touch, which then comes back for
    // its moves and end and is swallowed.
    virtual bool touchBegan(const Touch&) { return false; }
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}
    // Touch sets: the touches of one event that no single handler swallowed.
    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet&) {}
    virtual void backKeyPressed() {}
    virtual void accelerated(const Acceleration&) {}

    void onEnter() override;
    void onExit() override;

private:
    void registerInput();
    void unregisterInput();
    bool m_touchEnabled = false, m_backKey = false, m_accel = false;
    TouchMode m_mode = TouchMode::Single, m_pendingMode = TouchMode::Single;
};

// Zero-fill-like construction is the C++ default member initialisers; the
// factory runs the creation step and hands back nothing when it fails.
template <class T>
std::unique_ptr<T> createLayer() {
    auto layer = std::make_unique<T>();
    if (!layer->init()) return nullptr;
    return layer;
}

}  // namespace engine
