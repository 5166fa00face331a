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
// the one before, then calls the durable hook (the page copies the file to
// IndexedDB in one transaction and answers through durableResult). A write
// that failed, here or in IndexedDB, is tried again at the next flush.
// Another copy of the game (a second tab) shares the IndexedDB copy: what it
// saved is merged in by the merge rule, so the better best always wins.
// A file that fails its check is set aside
// (FILE.corrupt, .corrupt.1, ...) and what could still be read is carried over
// and written at once, so the damaged file is not found again next time.
#pragma once

#include <functional>
#include <map>
#include <set>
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

    // Called with the reason when progress could not be written, once until a
    // write works again (the page shows it to the player).
    void setWriteFailureHook(std::function<void(const std::string& why)> hook) { m_onWriteFailure = std::move(hook); }

    // What the last copy to IndexedDB did: a failed one is a failed save (an
    // keepIfBetter says so) and the next flush copies the file again. `tellNow`
    // false: the player hears of it at the next save that fails.
    void durableResult(bool ok, const std::string& why, bool tellNow = true);

    // Folds another copy's values (`theirs`) into `mine`; true when `mine` changed.
    using MergeRule = std::function<bool(std::map<std::string, int>& mine, const std::map<std::string, int>& theirs)>;
    void setMergeRule(MergeRule rule) { m_merge = std::move(rule); }
    // The store's text as another copy of the game left it: merged in by the
    // rule and, when that changed anything, written to the file (a whole file,
    // with no durable call: the caller is the one copying it). True when the
    // values changed.
    bool mergeFrom(const std::string& text);

    // Where a damaged file was moved to, empty if none was found.
    const std::string& setAsidePath() const { return m_setAside; }
    // False while what is played is not kept: the file cannot be used, or the
    // last write (here or in IndexedDB) failed.
    bool isSaving() const { return !m_refused && !m_writeFailing && !m_durableFailing; }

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
    bool writeFile();
    void tell(const std::string& why);

    std::string m_path;
    std::function<void()> m_durable;
    std::function<void(const std::string&)> m_onWriteFailure;
    std::string m_unsavedWhy = "the save cannot be written";
    MergeRule m_merge;
    std::map<std::string, int> m_values;
    std::set<std::string> m_lowered;  // keys this session lowered, until IndexedDB holds them
    // m_refused: the path cannot be our file (never written this session);
    // m_writeFailing, m_durableFailing: the last write here, the last copy to
    // IndexedDB failed (both tried again at the next flush); m_told: the
    // player has heard of the failure going on now.
    bool m_dirty = false, m_refused = false, m_writeFailing = false, m_durableFailing = false;
    bool m_reported = false, m_told = false;
    std::string m_setAside;
};

}  // namespace platform
