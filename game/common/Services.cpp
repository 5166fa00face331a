/*
 * Forwards the calls for sound, host, store and event log to the director that the services were
 * built on.
 */
#include "common/Services.h"

#include "engine/Director.h"

namespace velmora {

engine::AudioPlayer* Services::sound() const { return m_director->audio(); }
engine::Host* Services::host() const { return m_director->host(); }
engine::SettingsStore* Services::store() const { return m_director->store(); }
void Services::event(const std::string& line) const { m_director->event(line); }

}  // namespace velmora
