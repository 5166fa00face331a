#include "SqliteStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

SqliteStore::SqliteStore(std::string path) : m_path(std::move(path)) {
    if (open() && load()) return;
    close();
    // Not a store we can read: keep it for the player, start afresh beside it.
    std::error_code ec;
    if (fs::exists(m_path, ec)) {
        std::string aside = m_path + ".corrupt";
        for (int n = 1; fs::exists(aside, ec); ++n) aside = m_path + ".corrupt" + std::to_string(n);
        fs::rename(m_path, aside, ec);
        if (!ec) {
            m_setAside = aside;
            std::fprintf(stderr, "store: %s is not a readable save file; it was kept as %s and defaults are used\n",
                         m_path.c_str(), aside.c_str());
        }
    }
    m_values.clear();
    if (!(open() && load())) {
        close();
        std::fprintf(stderr, "store: cannot open %s; progress will not be saved this time\n", m_path.c_str());
    }
}

SqliteStore::~SqliteStore() {
    flush();
    close();
}

bool SqliteStore::open() {
    std::error_code ec;
    const fs::path parent = fs::path(m_path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(m_db, 1000);
    return sqlite3_exec(m_db,
                        "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL);",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStore::load() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, value FROM settings", -1, &st, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (k) m_values[k] = sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void SqliteStore::close() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

int SqliteStore::getInt(const std::string& key, int def) {
    auto it = m_values.find(key);
    return it == m_values.end() ? def : static_cast<int>(it->second);
}

void SqliteStore::setInt(const std::string& key, int value) { m_values[key] = m_dirty[key] = value; }

bool SqliteStore::getBool(const std::string& key, bool def) {
    auto it = m_values.find(key);
    return it == m_values.end() ? def : it->second != 0;
}

void SqliteStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

void SqliteStore::flush() {
    if (!m_db || m_dirty.empty()) return;
    bool ok = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)", -1, &st,
                                  nullptr) == SQLITE_OK;
    for (const auto& [k, v] : m_dirty) {
        if (!ok) break;
        sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, v);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    if (st) sqlite3_finalize(st);
    if (ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_dirty.clear();
        return;
    }
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Kept dirty: the next flush tries again.
    std::fprintf(stderr, "store: could not write %s: %s\n", m_path.c_str(), sqlite3_errmsg(m_db));
}

}  // namespace platform
