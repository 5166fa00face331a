// The settings store as one small text file, for the browser, where SQLite
// is not at hand: the file lives in IndexedDB through emscripten's IDBFS.
//
//   velmora-store 1
//   scrd1 9952
//   scrc1 1297824104
//   check 3a6f09c1
//
// Writes are read back at once from memory; flush() writes the whole store to
// FILE.tmp and renames it over FILE, so the file is always one whole flush or
// the one before, then calls the durable hook (the page copies the folder to
// IndexedDB in one transaction). A file that fails its check is set aside
// (FILE.corrupt, .corrupt.1, ...) and what could still be read is carried over
// and written at once, so the damaged file is not found again next time.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Services.h"

namespace platform {

class TextStore : public engine::SettingsStore {
public:
    // `durable` runs after each flush that changed the file (may be empty).
    explicit TextStore(std::string path, std::function<void()> durable = {});

    int getInt(const std::string& key, int def) override;
    void setInt(const std::string& key, int value) override;
    bool getBool(const std::string& key, bool def) override;
    void setBool(const std::string& key, bool value) override;
    void flush() override;
    Kept keepIfBetter(const Best& best) override;

    // Called with the reason the first time progress could not be written
    // (the page shows it to the player).
    void setWriteFailureHook(std::function<void(const std::string& why)> hook) { m_onWriteFailure = std::move(hook); }

    // Where a damaged file was moved to, empty if none was found.
    const std::string& setAsidePath() const { return m_setAside; }
    // False once a flush could not write the file (reported once).
    bool isSaving() const { return m_saving; }

    // Keys are written as they are, so only these are kept past the session:
    // 1 to 64 bytes of letters, digits, '_', '-', '.'.
    static bool isStorableKey(const std::string& key);
    // The file's text for these values, and the values read back from a text:
    // false when it is not a whole, unchanged store (what parsed is still in `out`).
    static std::string serialize(const std::map<std::string, int>& values);
    static bool parse(const std::string& text, std::map<std::string, int>& out);

private:
    void load();
    void setAside();
    void report(const std::string& what);
    void writeFailed(const std::string& what, const std::string& why);

    std::string m_path;
    std::function<void()> m_durable;
    std::function<void(const std::string&)> m_onWriteFailure;
    std::string m_unsavedWhy = "the save cannot be written";
    std::map<std::string, int> m_values;
    bool m_dirty = false, m_saving = true, m_reported = false, m_toldUnsaved = false;
    std::string m_setAside;
};

}  // namespace platform
