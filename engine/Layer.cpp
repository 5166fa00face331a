#include "Layer.h"

#include "Runtime.h"

namespace engine {

Layer::Layer() { setIgnoresAnchor(true); }

Layer::~Layer() {
    // Covers a layer destroyed without onExit() having run, so the dispatcher keeps no pointer to
    // it.
    if (Runtime* r = runtime()) r->dispatch.remove(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    // The layer is off the dispatcher while its answers to takesSingleTouches() and
    // takesTouchSets() change.
    if (isRunning()) unregisterInput();
    m_touchEnabled = enabled;
    if (enabled) m_mode = m_pendingMode;  // fixed from here on
    if (isRunning()) registerInput();
}

// The dispatch asks what a layer takes at each event, so these only need the
// layer registered while it takes anything; re-registering would throw away
// the touch it holds and its place in the order.
void Layer::setBackKeyEnabled(bool enabled) {
    m_backKey = enabled;
    if (isRunning()) updateRegistration();
}

void Layer::setAccelerometerEnabled(bool enabled) {
    m_accel = enabled;
    if (isRunning()) updateRegistration();
}

void Layer::updateRegistration() {
    if (m_touchEnabled || m_backKey || m_accel) registerInput();  // keeps a place it has
    else unregisterInput();
}

void Layer::registerInput() {
    if (Runtime* r = runtime(); r && (m_touchEnabled || m_backKey || m_accel)) r->dispatch.add(this);
}

void Layer::unregisterInput() {
    if (Runtime* r = runtime()) r->dispatch.remove(this);
}

void Layer::onEnter() {
    Node::onEnter();
    registerInput();
}

void Layer::onExit() {
    // Input stops before the children start to exit.
    unregisterInput();
    Node::onExit();
}

}  // namespace engine
