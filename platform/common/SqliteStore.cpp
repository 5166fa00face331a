#include "SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/PngFile.h"
#include "platform/common/SetAside.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
bool isBusy(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}
bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_FORMAT;
}
}  // namespace

SqliteStore::Opened SqliteStore::classify(int rc) {
    if (isBusy(rc)) return Opened::Busy;
    if (isDamage(rc)) return Opened::Damaged;
    // A plain error on our own statements: an unknown file format or a
    // settings table that is not ours.
    return (rc & 0xff) == SQLITE_ERROR ? Opened::Foreign : Opened::Unreadable;
}

// Without opening a descriptor: closing one would drop the locks other
// connections of this process hold on the file.
bool SqliteStore::systemLetsUsWrite() const {
    if (faccessat(AT_FDCWD, m_path.c_str(), R_OK | W_OK, AT_EACCESS) != 0) return false;
    const fs::path parent = fs::path(m_path).parent_path();
    // The journal is made beside the file.
    return faccessat(AT_FDCWD, parent.empty() ? "." : parent.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool SqliteStore::isUnusablePath(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec) && !engine::isRegularFile(path);
}

SqliteStore::SqliteStore(std::string path, int busyWaitMs) : m_path(std::move(path)), m_busyWaitMs(busyWaitMs) {
    if (isUnusablePath(m_path)) {
        m_status = Status::NotAFile;
        report("is not a regular file; progress will not be saved this time", "the save is not a regular file");
        return;
    }
    std::error_code ec;
    const bool fresh = !fs::exists(m_path, ec) || fs::file_size(m_path, ec) == 0;
    Opened how = open(false);
    if (how == Opened::Ok && sqlite3_db_readonly(m_db, "main") == 1) {
        // SQLite quietly opens a write-protected file for reading only; a file
        // we may write that it still keeps read-only is not one of ours.
        if (!systemLetsUsWrite()) {
            m_status = Status::ReadOnly;
            report("cannot be written; progress is shown but not saved this time", "the save file cannot be written");
            return;
        }
        how = Opened::Damaged;
    }
    if (how == Opened::Foreign) how = systemLetsUsWrite() ? Opened::Damaged : Opened::Unreadable;
    if (how == Opened::Unreadable && fresh && ((m_openRc & 0xff) == SQLITE_FULL || (m_openRc & 0xff) == SQLITE_IOERR)) {
        // A new store on a full disk: said with why, and made at the first
        // write after the disk has room again.
        close();
        m_values.clear();
        m_retryOpen = true;
        report("cannot be created (" + m_openWhy + "); progress is not saved until it can be", m_openWhy);
        return;
    }
    if (how == Opened::Unreadable) {
        // Perhaps only writing is forbidden: the saved progress still shows.
        close();
        if (open(true) == Opened::Ok) {
            m_status = Status::ReadOnly;
            report("cannot be written; progress is shown but not saved this time", "the save file cannot be written");
            return;
        }
        close();
        m_values.clear();
        if (fs::exists(m_path, ec))
            report("cannot be read; progress will not be saved this time", "the save file cannot be read");
        else
            report("cannot be created; progress will not be saved this time", "the save file cannot be created");
        return;
    }
    if (how == Opened::Busy) {
        close();
        m_values.clear();
        report("is in use by another program; progress will not be saved this time",
               "the save is in use by another program");
        return;
    }
    if (how == Opened::Ok) {
        m_status = Status::Saved;
        if (m_values.empty()) carryFromSetAside();
        return;
    }
    recover();
}

// Damaged: keep the file for the player and put a fresh store holding what
// could be read in its place. The fresh store is made whole under another
// name, the damaged file gets its set-aside name too, and only then is the
// fresh one renamed over it: at every moment the path holds the damaged file
// or the whole fresh store, and a start that finds the damaged one again
// sets it aside again.
void SqliteStore::recover() {
    close();
    std::map<std::string, long long> salvaged;
    salvaged.swap(m_values);
    auto fail = [&](const std::string& what, const std::string& why) {
        m_values = salvaged;
        report(what + "; progress will not be saved this time", why);
    };
    const std::string fresh = m_path + ".new";
    std::string why;
    if (!buildStore(fresh, salvaged, why))
        return fail("is damaged and a fresh store could not be made beside it (" + why + ")",
                    "the damaged save could not be replaced: " + why);
    faultPoint("built");
    const std::string aside = keepDamagedCopy(m_path);
    if (aside.empty()) {
        std::error_code ec;
        fs::remove(fresh, ec);
        return fail("is damaged and could not be set aside", "the damaged save could not be set aside");
    }
    m_setAside = aside;
    faultPoint("kept");
    // A journal beside the damaged file is its own: it goes with it, never
    // rolled back into the fresh store.
    std::error_code ec;
    if (fs::exists(m_path + "-journal", ec)) {
        fs::rename(m_path + "-journal", aside + "-journal", ec);
        faultPoint("journal");
    }
    fs::rename(fresh, m_path, ec);
    if (ec) return fail("is damaged and could not be replaced (" + ec.message() + ")",
                        "the damaged save could not be replaced: " + ec.message());
    faultPoint("placed");
    if (open(false) != Opened::Ok) {
        close();
        return fail("cannot be created", "the save file cannot be created");
    }
    m_status = Status::Saved;
    std::fprintf(stderr, "store: %s was damaged; it was kept as %s and what could be read was carried over\n",
                 m_path.c_str(), m_setAside.c_str());
}

// A store holding `values`, made in one commit at `file` (anything left there
// by an earlier try is replaced).
bool SqliteStore::buildStore(const std::string& file, const std::map<std::string, long long>& values,
                             std::string& why) {
    std::error_code ec;
    fs::remove(file + "-journal", ec);
    fs::remove(file, ec);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db,
                           "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                           "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                           "BEGIN IMMEDIATE",
                           nullptr, nullptr, nullptr) == SQLITE_OK &&
              putAll(db, values);
    if (ok) faultPoint("building");
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    if (!ok) fs::remove(file, ec);
    return ok;
}

// A store found empty beside a damaged copy (a start that ended while the
// damaged file was being replaced, before this version): what the copy still
// holds is read again and carried over.
void SqliteStore::carryFromSetAside() {
    for (const std::string& aside : setAsideCopies(m_path)) {
        std::map<std::string, long long> found;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            std::swap(db, m_db);
            int rc = SQLITE_OK;
            readAll(found, rc);  // what was read before an error still counts
            std::swap(db, m_db);
        }
        sqlite3_close(db);
        if (found.empty()) continue;
        for (const auto& [k, v] : found) m_values[k] = m_dirty[k] = v;
        std::fprintf(stderr, "store: %s was empty beside its damaged copy %s; what could be read from that was carried over\n",
                     m_path.c_str(), aside.c_str());
        flush();
        return;
    }
}

void (*SqliteStore::s_faultPoint)(const char*) = nullptr;

void SqliteStore::faultPoint(const char* step) {
    if (s_faultPoint) s_faultPoint(step);
}

SqliteStore::~SqliteStore() {
    flush();
    close();
}

void SqliteStore::report(const std::string& what, const std::string& why) {
    m_unsavedWhy = why;
    if (m_reported) return;
    m_reported = true;
    std::fprintf(stderr, "store: %s %s\n", m_path.c_str(), what.c_str());
}

void SqliteStore::writeFailed(const std::string& why) {
    if (m_writeFailing) return;  // said once until a write works again
    m_writeFailing = true;
    std::fprintf(stderr, "store: could not write %s: %s\n", m_path.c_str(), why.c_str());
    if (m_onWriteFailure) m_onWriteFailure(why);
}

SqliteStore::Opened SqliteStore::open(bool readOnly) {
    std::error_code ec;
    if (!readOnly) {
        const fs::path parent = fs::path(m_path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
    }
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) return isDamage(rc) ? Opened::Damaged : Opened::Unreadable;
    sqlite3_busy_timeout(m_db, m_busyWaitMs);
    if (!readOnly) {
        rc = sqlite3_exec(m_db,
                          "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                          "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL);",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            m_openRc = rc;
            m_openWhy = sqlite3_errmsg(m_db);
            const Opened how = classify(rc);
            if (how == Opened::Damaged || how == Opened::Foreign) load();  // whatever is still there, to carry over
            return how;
        }
    }
    const Opened loaded = load();
    if (loaded != Opened::Ok) return loaded;
    return passesCheck() ? Opened::Ok : Opened::Damaged;
}

bool SqliteStore::readAll(std::map<std::string, long long>& into, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(m_db, "SELECT key, value FROM settings", -1, &st, nullptr);
    if (rc != SQLITE_OK) return false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (k) into[k] = sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

SqliteStore::Opened SqliteStore::load() {
    int rc = SQLITE_OK;
    if (readAll(m_values, rc)) return Opened::Ok;
    // A read-only file without the table is a store nothing was saved in yet.
    if (rc == SQLITE_ERROR && sqlite3_db_readonly(m_db, "main") == 1) return Opened::Ok;
    return classify(rc);
}

// The whole check, not the quick one: a store is a few pages, and only the
// whole check finds an index that no longer matches its table (the next write
// would then add a second row for a key).
bool SqliteStore::passesCheck() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW;
    if (ok) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ok = text && std::string(text) == "ok";
    }
    sqlite3_finalize(st);
    return ok;
}

void SqliteStore::close() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

int SqliteStore::getInt(const std::string& key, int def) {
    auto it = m_values.find(key);
    // A value no int can hold was never written by us: it reads as absent.
    if (it == m_values.end() || it->second < std::numeric_limits<int>::min() ||
        it->second > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(it->second);
}

// A plain write is this session's latest word on the key: a best still
// waiting under it (from a failed write) is dropped, so a progress reset stays.
void SqliteStore::setInt(const std::string& key, int value) {
    m_values[key] = m_dirty[key] = value;
    m_waiting.erase(key);
}

bool SqliteStore::getBool(const std::string& key, bool def) {
    auto it = m_values.find(key);
    return it == m_values.end() ? def : it->second != 0;
}

void SqliteStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

// The session's view after reading what the file holds now: the file, then
// this session's plain writes, then the bests still waiting, each judged
// again; one another copy of the game has beaten meanwhile is dropped.
void SqliteStore::adopt(const std::map<std::string, long long>& now) {
    for (const auto& [k, v] : now) m_values[k] = v;
    for (const auto& [k, v] : m_dirty) m_values[k] = v;
    // Judged against the file, not against this session's view, which holds them already.
    auto stored = [&](const std::string& key) {
        auto it = now.find(key);
        return it == now.end() || it->second < std::numeric_limits<int>::min() ||
                       it->second > std::numeric_limits<int>::max()
                   ? 0
                   : static_cast<int>(it->second);
    };
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        const Best& best = it->second;
        if (best.value > best.worth(stored(best.key), stored(best.checkKey))) {
            hold(it->second);
            ++it;
        } else {
            it = m_waiting.erase(it);
        }
    }
}

bool SqliteStore::beats(const Best& best) { return best.value > best.worth(getInt(best.key, 0), getInt(best.checkKey, 0)); }

void SqliteStore::hold(const Best& best) {
    m_values[best.key] = best.value;
    m_values[best.checkKey] = best.check;
}

bool SqliteStore::putAll(sqlite3* db, const std::map<std::string, long long>& values) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)", -1, &st,
                                 nullptr) == SQLITE_OK;
    for (const auto& [k, v] : values) {
        if (!ok) break;
        sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, v);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    if (st) sqlite3_finalize(st);
    return ok;
}

// Inside the open write transaction: the plain values and the waiting bests,
// committed together.
bool SqliteStore::commitWaiting() {
    // In the keys' order, whatever wrote them: the same values make the same file.
    std::map<std::string, long long> out = m_dirty;
    for (const auto& [k, best] : m_waiting) {
        out[best.key] = best.value;
        out[best.checkKey] = best.check;
    }
    if (putAll(m_db, out) && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_dirty.clear();
        m_waiting.clear();
        m_writeFailing = false;
        return true;
    }
    // The reason is read before the rollback, which would replace it.
    const std::string why = sqlite3_errmsg(m_db);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Kept waiting: the next write judges them again and tries.
    writeFailed(why);
    return false;
}

// The write lock first, then what the file holds now (another copy of the
// game may have saved since this one read it), then the write.
engine::SettingsStore::Kept SqliteStore::write(const Best* offered) {
    bool better = false;
    auto offer = [&] {
        if (!offered || !beats(*offered)) return;
        better = true;
        hold(*offered);
        m_waiting[offered->key] = *offered;
    };
    auto unsaved = [&] {
        offer();
        return better ? Kept::Unsaved : Kept::Old;
    };
    if ((!m_db || m_status != Status::Saved) && !retryOpen()) {
        if (offered && beats(*offered)) {
            if (!m_writeFailing && m_onWriteFailure) m_onWriteFailure(m_unsavedWhy);
            m_writeFailing = true;
        }
        return unsaved();
    }
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        writeFailed(sqlite3_errmsg(m_db));
        return unsaved();
    }
    std::map<std::string, long long> now;
    int rc = SQLITE_OK;
    if (!readAll(now, rc)) {
        const std::string why = sqlite3_errmsg(m_db);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        writeFailed(why);
        return unsaved();
    }
    adopt(now);
    offer();
    const bool written = commitWaiting();
    if (!better) return Kept::Old;
    return written ? Kept::New : Kept::Unsaved;
}

void SqliteStore::flush() {
    if (m_dirty.empty() && m_waiting.empty()) return;
    if ((m_db && m_status == Status::Saved) || m_retryOpen) write(nullptr);
}

// A store that could not be made for want of room: tried again at each write.
bool SqliteStore::retryOpen() {
    if (!m_retryOpen) return false;
    std::map<std::string, long long> session;
    session.swap(m_values);
    const bool ok = open(false) == Opened::Ok;
    if (!ok) close();
    for (const auto& [k, v] : session) m_values[k] = v;
    if (!ok) return false;
    m_retryOpen = false;
    m_status = Status::Saved;
    return true;
}

engine::SettingsStore::Kept SqliteStore::keepIfBetter(const Best& best) { return write(&best); }

}  // namespace platform
