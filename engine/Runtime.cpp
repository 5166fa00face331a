/*
 * Keeps the current Runtime in a global; each one remembers its predecessor and, if still current,
 * puts it back when destroyed.
 */
#include "Runtime.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(std::string assetRoot) : textures(std::move(assetRoot)), m_previous(g_current) { g_current = this; }

Runtime::~Runtime() {
    if (g_current == this) g_current = m_previous;
}

Runtime* Runtime::current() { return g_current; }

}  // namespace engine
