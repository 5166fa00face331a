// The settings store on disk: one SQLite file. Writes are read back at once
// from memory and reach the file together at flush(), in one transaction, so a
// crash never leaves half of a write (a best score without its check value).
//
// Opening tells a damaged file from one that is only busy or unreadable. A
// busy file is waited for; an unreadable one, or a path that is not a regular
// file, is reported once and the game plays unsaved, leaving it untouched.
// Only a file that fails SQLite's check is set aside (FILE.corrupt,
// FILE.corrupt.1, ...; never overwritten), and what could still be read from
// it is carried over into the fresh store.
#pragma once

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

    bool isOpen() const { return m_db != nullptr; }
    Status status() const { return m_status; }
    // Where a damaged file was moved to, empty if none was found.
    const std::string& setAsidePath() const { return m_setAside; }

    // True when `path` names something other than a regular file (or a link to
    // one); absent paths are fine, the store creates them.
    static bool isUnusablePath(const std::string& path);

private:
    enum class Opened { Ok, Busy, Unreadable, Damaged };
    // What a failed SQLite call says of the file.
    static Opened classify(int rc);
    Opened open(bool readOnly);
    Opened load();
    bool passesCheck();
    void setAside();
    void close();
    void report(const std::string& what);

    std::string m_path;
    int m_busyWaitMs;
    sqlite3* m_db = nullptr;
    Status m_status = Status::Unsaved;
    bool m_reported = false;
    std::map<std::string, long long> m_values;
    std::map<std::string, long long> m_dirty;
    std::string m_setAside;
};

}  // namespace platform
