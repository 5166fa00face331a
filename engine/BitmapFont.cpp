/*
 * Turns the text form of a bitmap font into glyph metrics in points and keeps one result per file
 * name. FontCache::get reads the text, parseBitmapFont walks it line by line, and fields and
 * toFloat split a line into named values and check its numbers. A failed read or parse is stored
 * as null, so later calls for that name neither read nor log again.
 */
#include "BitmapFont.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "TextureCache.h"

namespace engine {

namespace {

// key=value pairs of one BMFont line; values may be quoted.
std::map<std::string, std::string> fields(const std::string& line, std::string& tag) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size() && line[i] != ' ') ++i;
    tag = line.substr(0, i);
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        // A word with no '=' after it is skipped, and so are trailing spaces, where the key would
        // start at the end of the line.
        const size_t k = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
        if (i >= line.size() || line[i] != '=') continue;
        std::string key = line.substr(k, i - k);
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // A quoted value may hold spaces; one with no closing quote runs to the end of the
            // line.
            const size_t e = line.find('"', i + 1);
            value = line.substr(i + 1, (e == std::string::npos ? line.size() : e) - i - 1);
            i = e == std::string::npos ? line.size() : e + 1;
        } else {
            const size_t v = i;
            while (i < line.size() && line[i] != ' ') ++i;
            value = line.substr(v, i - v);
        }
        out[key] = value;
    }
    return out;
}

bool toFloat(const std::map<std::string, std::string>& f, const char* key, float& out) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    char* end = nullptr;
    out = std::strtof(it->second.c_str(), &end);
    // The whole value must be a finite number: "12px" stops at 'p', an empty value stops where it
    // began, and both fail.
    return end && *end == '\0' && end != it->second.c_str() && std::isfinite(out);
}

}  // namespace

// Lines with other tags are skipped. On failure the font may already be partly filled, so the
// caller must discard it, as FontCache::get does.
bool parseBitmapFont(const std::string& text, BitmapFont& font, std::string& error) {
    std::istringstream in(text);
    std::string line, tag;
    bool sawCommon = false, sawPage = false;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto f = fields(line, tag);
        if (tag == "common") {
            if (!toFloat(f, "lineHeight", font.lineHeight) || !toFloat(f, "base", font.base)) {
                error = "line " + std::to_string(lineNo) + ": common needs lineHeight and base";
                return false;
            }
            font.lineHeight /= kContentScale;
            font.base /= kContentScale;
            sawCommon = true;
        } else if (tag == "page") {
            // Only page 0 counts, and without a file name it leaves sawPage false, which fails the
            // parse at the end.
            if (f["id"] == "0") { font.pageFile = f["file"]; sawPage = !font.pageFile.empty(); }
        } else if (tag == "char") {
            float id, x, y, w, h, xo, yo, xa;
            if (!toFloat(f, "id", id) || !toFloat(f, "x", x) || !toFloat(f, "y", y) || !toFloat(f, "width", w) ||
                !toFloat(f, "height", h) || !toFloat(f, "xoffset", xo) || !toFloat(f, "yoffset", yo) ||
                !toFloat(f, "xadvance", xa)) {
                error = "line " + std::to_string(lineNo) + ": char entry is incomplete";
                return false;
            }
            // A code point, or the conversion below is undefined.
            if (id < 0 || id > 0x10FFFF || std::floor(id) != id) {
                error = "line " + std::to_string(lineNo) + ": char id is not a code point";
                return false;
            }
            const float s = kContentScale;
            // A float holds every code point exactly, as 0x10FFFF is below 2^24, so the cast loses
            // nothing. A repeated id replaces the earlier glyph.
            font.glyphs[static_cast<uint32_t>(id)] = {{{x / s, y / s}, {w / s, h / s}}, xo / s, yo / s, xa / s};
        }
    }
    if (!sawCommon || !sawPage) {
        error = sawCommon ? "no page file" : "no common line";
        return false;
    }
    return true;
}

const BitmapFont* FontCache::get(const std::string& file, const TextureCache& files) {
    if (auto it = m_fonts.find(file); it != m_fonts.end()) return it->second.get();
    std::string text, error;
    auto f = std::make_unique<BitmapFont>();
    if (!files.readText(file, text)) {
        std::fprintf(stderr, "engine: cannot read font %s/%s; labels stay empty\n", files.root().c_str(), file.c_str());
        f.reset();
    } else if (!parseBitmapFont(text, *f, error)) {
        std::fprintf(stderr, "engine: font %s is broken (%s); labels stay empty\n", file.c_str(), error.c_str());
        f.reset();
    }
    // Taken before the move empties f. The map owns the font through a pointer, so this address
    // stays good as more fonts are added.
    const BitmapFont* raw = f.get();
    m_fonts.emplace(file, std::move(f));
    return raw;
}

}  // namespace engine
