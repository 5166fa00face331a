// A full-screen node that takes input: single touches or touch sets (the mode
// is fixed when touch input is enabled), the back key and accelerometer
// samples. Its position is its origin and its content size the design size.
#pragma once

#include <memory>

#include "Node.h"
#include "Touch.h"
#include "TouchDispatch.h"

namespace engine {

enum class TouchMode { Single, Set };

class Layer : public Node, public InputHandler {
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
    bool touchBegan(const Touch&) override { return false; }
    void touchMoved(const Touch&) override {}
    void touchEnded(const Touch&) override {}
    void touchCancelled(const Touch&) override {}
    // Touch sets: the touches of one event that no single handler swallowed.
    void touchesBegan(const TouchSet&) override {}
    void touchesMoved(const TouchSet&) override {}
    void touchesEnded(const TouchSet&) override {}
    void touchesCancelled(const TouchSet&) override {}
    void backKeyPressed() override {}
    void accelerated(const Acceleration&) override {}

    const Node* inputRoot() const override { return root(); }
    bool takesSingleTouches() const override { return m_touchEnabled && m_mode == TouchMode::Single; }
    bool takesTouchSets() const override { return m_touchEnabled && m_mode == TouchMode::Set; }
    bool takesBackKey() const override { return m_backKey; }
    bool takesAcceleration() const override { return m_accel; }

    void onEnter() override;
    void onExit() override;

protected:
    void onBound() override { fillDesignSize(); }

private:
    void registerInput();
    void unregisterInput();
    void updateRegistration();
    bool m_touchEnabled = false, m_backKey = false, m_accel = false;
    TouchMode m_mode = TouchMode::Single, m_pendingMode = TouchMode::Single;
};

// A new layer run through its creation step; nothing when that step fails.
template <class T>
std::unique_ptr<T> createLayer() {
    auto layer = std::make_unique<T>();
    if (!layer->init()) return nullptr;
    return layer;
}

}  // namespace engine
