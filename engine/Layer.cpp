#include "Layer.h"

#include "Director.h"

namespace engine {

Layer::Layer() {
    setIgnoresAnchor(true);
    if (Director* d = Director::current()) setContentSize(d->designSize());
}

Layer::~Layer() {
    if (Director* d = Director::current()) d->unregisterLayer(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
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
    if (m_touchEnabled || m_backKey || m_accel) Director::current()->registerLayer(this);
}

void Layer::unregisterInput() { Director::current()->unregisterLayer(this); }

void Layer::onEnter() {
    Node::onEnter();
    registerInput();
}

void Layer::onExit() {
    unregisterInput();
    Node::onExit();
}

}  // namespace engine
