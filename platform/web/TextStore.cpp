#include "TextStore.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/common/SetAside.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "velmora-store 1";
constexpr size_t kMaxFileBytes = 1 << 20;  // far above fifty stages' worth; anything bigger is not ours

uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    // The bytes are taken unsigned, since a signed char above 127 would extend its sign into the
    // upper bits and change the hash. The product wraps at 32 bits, as FNV-1a expects.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

std::string hex8(uint32_t v) {
    // Eight digits and the terminator. The zero padding matters because parse() compares the check
    // as text, not as a number.
    char b[9];
    std::snprintf(b, sizeof b, "%08x", v);
    return b;
}

bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

bool TextStore::isStorableKey(const std::string& key) {
    // "check" is refused because parse() would take such a line for the closing checksum and count
    // everything after it as damage.
    if (key.empty() || key.size() > 64 || key == "check") return false;
    for (unsigned char c : key)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

std::string TextStore::serialize(const std::map<std::string, int>& values) {
    std::string body = std::string(kHeader) + "\n";
    for (const auto& [k, v] : values)
        if (isStorableKey(k)) body += k + " " + std::to_string(v) + "\n";
    // The hash covers everything before this line, header included. The map is sorted, so equal
    // values give equal text.
    return body + "check " + hex8(fnv1a(body)) + "\n";
}

// A fault clears `whole` but reading goes on, so later lines still reach `out`. In "scrd1 9952"
// the first space splits key and value; "scrd1 99x" is skipped and marks the text as damaged. A
// repeated key keeps its last value.
bool TextStore::parse(const std::string& text, std::map<std::string, int>& out) {
    bool whole = text.rfind(std::string(kHeader) + "\n", 0) == 0;
    bool checked = false;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) {  // a cut line is never trusted
            // A line cut from "scrd1 9952" to "scrd1 995" would still parse, with a wrong number,
            // so a line without its newline is dropped.
            whole = false;
            break;
        }
        const std::string_view line(text.data() + pos, eol - pos);
        const size_t lineStart = pos;
        pos = eol + 1;
        if (checked) {
            whole = false;  // nothing may follow the check
            continue;
        }
        const size_t sp = line.find(' ');
        if (sp == std::string_view::npos) {
            if (lineStart != 0) whole = false;
            continue;
        }
        const std::string key(line.substr(0, sp));
        const std::string_view value = line.substr(sp + 1);
        if (key == "check") {
            checked = true;
            // Hashes the text up to the start of this line, the same bytes serialize() hashed.
            if (value != hex8(fnv1a(text.substr(0, lineStart)))) whole = false;
            continue;
        }
        int v = 0;
        if (lineStart == 0) continue;  // the header
        if (isStorableKey(key) && parseInt(value, v)) out[key] = v;
        else whole = false;
    }
    return whole && checked;
}

TextStore::TextStore(std::string path, std::function<void()> durable)
    : m_path(std::move(path)), m_durable(std::move(durable)) {
    load();
    // The repaired store now, not at the next save: until the folder reaches
    // IndexedDB again the damaged file would be found at every start.
    if (!m_setAside.empty()) {
        m_dirty = true;
        flush();
    }
}

void TextStore::load() {
    std::error_code ec;
    const fs::file_status st = fs::status(m_path, ec);
    if (ec || !fs::exists(st)) return;  // a first start
    if (!fs::is_regular_file(st)) {
        m_refused = true;
        m_unsavedWhy = "the save is not a regular file";
        report("is not a regular file; progress will not be saved this time");
        return;
    }
    std::ifstream in(m_path, std::ios::binary);
    std::string text;
    if (in) {
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    if (!in || text.size() > kMaxFileBytes) {
        setAside();
        return;
    }
    std::map<std::string, int> values;
    if (parse(text, values)) {
        m_values = std::move(values);
        return;
    }
    m_values = std::move(values);
    setAside();
    m_dirty = true;  // the carried-over values make a whole file at the next flush
}

void TextStore::setAside() {
    const std::string target = platform::setAsideDamaged(m_path);
    if (target.empty()) {
        m_refused = true;
        m_unsavedWhy = "the damaged save could not be set aside";
        report("is damaged and could not be set aside; progress will not be saved this time");
        return;
    }
    m_setAside = target;
    std::fprintf(stderr, "store: %s was damaged; it was kept as %s and what could be read was carried over\n",
                 m_path.c_str(), target.c_str());
}

void TextStore::report(const std::string& what) {
    if (m_reported) return;
    m_reported = true;
    std::fprintf(stderr, "store: %s %s\n", m_path.c_str(), what.c_str());
}

int TextStore::getInt(const std::string& key, int def) {
    auto it = m_values.find(key);
    return it == m_values.end() ? def : it->second;
}

void TextStore::setInt(const std::string& key, int value) {
    auto [it, added] = m_values.try_emplace(key, value);
    if (!added && it->second == value) return;
    if (!added && value < it->second) m_lowered.insert(key);
    it->second = value;
    if (isStorableKey(key)) m_dirty = true;
}

bool TextStore::getBool(const std::string& key, bool def) { return getInt(key, def ? 1 : 0) != 0; }

void TextStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

void TextStore::tell(const std::string& why) {
    if (m_told) return;
    m_told = true;
    if (m_onWriteFailure) m_onWriteFailure(why);
}

void TextStore::writeFailed(const std::string& what, const std::string& why) {
    report(what + " (" + why + "); progress is not saved until a write works again");
    m_writeFailing = true;
    m_unsavedWhy = why;
    tell(why);
}

bool TextStore::writeFile() {
    const std::string tmp = m_path + ".tmp";
    std::error_code ec;
    {
        errno = 0;
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << serialize(m_values);
        out.flush();
        if (!out) {
            const std::string why = errno ? std::strerror(errno) : "the write failed";
            fs::remove(tmp, ec);
            writeFailed("cannot be written", why);
            return false;
        }
    }
    fs::rename(tmp, m_path, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(tmp, ec);
        writeFailed("cannot be replaced", why);
        return false;
    }
    m_dirty = false;
    m_writeFailing = false;
    if (!m_durableFailing) m_told = false;
    return true;
}

// A file already written whose copy to IndexedDB failed is copied again.
void TextStore::flush() {
    if (m_refused) return;
    if (m_dirty) {
        if (!writeFile()) return;
    } else if (!m_durableFailing) {
        return;
    }
    if (m_durable) m_durable();
}

void TextStore::durableResult(bool ok, const std::string& why, bool tellNow) {
    if (ok) {
        if (m_durableFailing) std::fprintf(stderr, "store: %s is saved again\n", m_path.c_str());
        m_durableFailing = false;
        if (!m_dirty) m_lowered.clear();  // IndexedDB holds them now
        if (!m_writeFailing) m_told = false;
        return;
    }
    if (!m_durableFailing)
        std::fprintf(stderr, "store: %s could not be kept (%s); it is tried again at the next save\n", m_path.c_str(),
                     why.c_str());
    m_durableFailing = true;
    m_unsavedWhy = why;
    if (tellNow) tell(why);
}

bool TextStore::mergeFrom(const std::string& text) {
    if (!m_merge) return false;
    // What parsed of a damaged copy still counts: the rule trusts a best by its check value.
    std::map<std::string, int> theirs;
    parse(text, theirs);
    // A value this tab lowered on purpose (the progress reset) is not raised
    // again by the copy it replaces.
    for (const std::string& k : m_lowered) theirs.erase(k);
    if (!m_merge(m_values, theirs)) return false;
    if (!m_refused) writeFile();
    return true;
}

// What the other copies saved is in m_values as far as the page has merged it
// in (at start, when another tab saves, when this one comes back to the
// front); the page merges once more, under a lock, before each copy.
engine::SettingsStore::Kept TextStore::keepIfBetter(const Best& best) {
    if (best.value <= best.worth(getInt(best.key, 0), getInt(best.checkKey, 0))) return Kept::Old;
    setInt(best.key, best.value);
    setInt(best.checkKey, best.check);
    flush();
    if (isSaving()) return Kept::New;
    tell(m_unsavedWhy);
    return Kept::Unsaved;
}

}  // namespace platform
