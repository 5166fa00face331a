// A settings store that lives in memory: the headless default and the tests'.
#pragma once

#include <map>
#include <string>

#include "Services.h"

namespace engine {

// Keeps settings in two maps, one per value type, so an int and a bool under the same key do not
// disturb each other.
class MemoryStore : public SettingsStore {
public:
    int getInt(const std::string& key, int def) override {
        auto it = m_ints.find(key);
        // A missing key gives `def` without storing it, so a later call may pass another default.
        return it == m_ints.end() ? def : it->second;
    }
    void setInt(const std::string& key, int v) override { m_ints[key] = v; }
    bool getBool(const std::string& key, bool def) override {
        auto it = m_bools.find(key);
        return it == m_bools.end() ? def : it->second;
    }
    void setBool(const std::string& key, bool v) override { m_bools[key] = v; }
    // Nothing to write out; only the calls are counted.
    void flush() override { ++m_flushes; }
    int flushCount() const { return m_flushes; }

private:
    std::map<std::string, int> m_ints;
    std::map<std::string, bool> m_bools;
    int m_flushes = 0;
};

}  // namespace engine
