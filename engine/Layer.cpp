/*
 * Keeps a layer's entry in the input dispatcher in step with its running state and its three input
 * switches.
 */
#include "Layer.h"

#include "Runtime.h"

namespace engine {

Layer::Layer() {
    setIgnoresAnchor(true);
    if (Runtime* r = runtime()) setContentSize(r->designSize);
}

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

void Layer::setBackKeyEnabled(bool enabled) {
    if (isRunning()) unregisterInput();
    m_backKey = enabled;
    if (isRunning()) registerInput();
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (isRunning()) unregisterInput();
    m_accel = enabled;
    if (isRunning()) registerInput();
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
