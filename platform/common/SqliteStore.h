// The settings store on disk: one SQLite file. Writes are read back at once
// from memory and reach the file together at flush(), in one transaction, so a
// crash never leaves half of a write (a best score without its check value).
// A file that is not a readable store is set aside as FILE.corrupt and the game
// starts with defaults; nothing saved is overwritten.
#pragma once

#include <map>
#include <string>

#include "engine/Services.h"

struct sqlite3;

namespace platform {

class SqliteStore : public engine::SettingsStore {
public:
    explicit SqliteStore(std::string path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(const std::string& key, int def) override;
    void setInt(const std::string& key, int value) override;
    bool getBool(const std::string& key, bool def) override;
    void setBool(const std::string& key, bool value) override;
    void flush() override;

    bool isOpen() const { return m_db != nullptr; }
    // Where a corrupt file was moved to, empty if none was found.
    const std::string& setAsidePath() const { return m_setAside; }

private:
    bool open();
    bool load();
    void close();

    std::string m_path;
    sqlite3* m_db = nullptr;
    std::map<std::string, long long> m_values;
    std::map<std::string, long long> m_dirty;
    std::string m_setAside;
};

}  // namespace platform
