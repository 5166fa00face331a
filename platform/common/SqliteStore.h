// The settings store on disk: one SQLite file. Writes are read back at once
// from memory and reach the file together at flush(), in one transaction, so a
// crash never leaves half of a write (a best score without its check value).
//
// Opening tells a damaged file from one that is only busy or unreadable. A
// busy file is waited for; one the system will not let us read or write, or a
// path that is not a regular file, is reported once and the game plays
// unsaved, leaving it untouched. A file that fails SQLite's full check, or
// that we may read and write but SQLite still cannot use as our store (an
// unknown format, a foreign settings table), is set aside (FILE.corrupt,
// FILE.corrupt.1, ...; never overwritten), and what could still be read from
// it is carried over into the fresh store, which is made whole before it takes
// the damaged file's place. A store found empty beside a set-aside copy reads
// that copy again.
//
// A write that fails is said once on stderr (and to the write-failure hook)
// until a write works again; what it held stays to be written then, a best
// only if it still beats what the file holds by that time.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Services.h"

struct sqlite3;

namespace platform {

class SqliteStore : public engine::SettingsStore {
public:
    enum class Status {
        Saved,        // open on its file
        ReadOnly,     // read from a file it may not write: plays unsaved
        Unsaved,      // nothing could be read or written: plays from defaults, unsaved
        NotAFile,     // the path is a folder, a device or a pipe: refused, plays unsaved
    };

    // How long a file locked by another process is waited for, at opening and at each flush.
    static constexpr int kBusyWaitMs = 10000;

    explicit SqliteStore(std::string path, int busyWaitMs = kBusyWaitMs);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(const std::string& key, int def) override;
    void setInt(const std::string& key, int value) override;
    bool getBool(const std::string& key, bool def) override;
    void setBool(const std::string& key, bool value) override;
    void flush() override;
    Kept keepIfBetter(const Best& best) override;

    // Called with the reason when progress could not be written, once until a
    // write works again (the platform shows it to the player).
    void setWriteFailureHook(std::function<void(const std::string& why)> hook) { m_onWriteFailure = std::move(hook); }

    bool isOpen() const { return m_db != nullptr; }
    Status status() const { return m_status; }
    // Where a damaged file was moved to, empty if none was found.
    const std::string& setAsidePath() const { return m_setAside; }

    // True when `path` names something other than a regular file (or a link to
    // one); absent paths are fine, the store creates them.
    static bool isUnusablePath(const std::string& path);

    // Called with a step's name before each step that changes a file while a
    // damaged store is replaced, so a test can end the process there.
    static void (*s_faultPoint)(const char* step);

private:
    // Foreign: SQLite opened the file but cannot use it as our store.
    enum class Opened { Ok, Busy, Unreadable, Foreign, Damaged };
    // What a failed SQLite call says of the file.
    static Opened classify(int rc);
    Opened open(bool readOnly);
    Opened load();
    bool readAll(std::map<std::string, long long>& into, int& rc);
    bool passesCheck();
    bool systemLetsUsWrite() const;
    void recover();
    static bool buildStore(const std::string& file, const std::map<std::string, long long>& values, std::string& why);
    void carryFromSetAside();
    static bool putAll(sqlite3* db, const std::map<std::string, long long>& values);
    static void faultPoint(const char* step);
    void close();
    void report(const std::string& what, const std::string& why);
    Kept write(const Best* offered);
    bool retryOpen();
    void adopt(const std::map<std::string, long long>& now);
    bool beats(const Best& best);
    void hold(const Best& best);
    bool commitWaiting();
    void writeFailed(const std::string& why);

    std::string m_path;
    int m_busyWaitMs;
    sqlite3* m_db = nullptr;
    Status m_status = Status::Unsaved;
    bool m_reported = false;
    bool m_writeFailing = false;
    std::string m_unsavedWhy;  // why a store that is not Saved keeps nothing
    int m_openRc = 0;          // what SQLite said when making the store failed, and why
    std::string m_openWhy;
    bool m_retryOpen = false;  // a new store the disk had no room for: made at a later write
    std::function<void(const std::string&)> m_onWriteFailure;
    std::map<std::string, long long> m_values;
    std::map<std::string, long long> m_dirty;   // plain writes not yet in the file
    std::map<std::string, Best> m_waiting;      // bests not yet in the file, by key: judged again at each write
    std::string m_setAside;
};

}  // namespace platform
