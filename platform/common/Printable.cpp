/*
 * Copies text into a quotable form, passing a multibyte character whole only if its decoded code
 * point is acceptable and escaping bytes that fail.
 */
#include "Printable.h"

namespace platform {

namespace {

// Length of the well-formed UTF-8 sequence at `s[i]`, or 0.
size_t utf8Length(const std::string& s, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = at(i);
    size_t len;
    unsigned min;
    unsigned cp;
    // C0 and C1 are left out: they could only start overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) len = 2, min = 0x80, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) len = 3, min = 0x800, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) len = 4, min = 0x10000, cp = b & 0x07;
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    // E0 80 80 decodes to 0, below its min of 0x800, so it is refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    // C1 controls act on terminals just like ESC does.
    if (cp >= 0x80 && cp <= 0x9F) return 0;
    return len;
}

}  // namespace

std::string escapeForMessage(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Escaping the backslash keeps a literal \x1b in the input distinct from an escaped ESC
        // byte.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
        } else if (const size_t len = c >= 0x80 ? utf8Length(text, i) : 0; len > 0) {
            out.append(text, i, len);
            i += len;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            // Only one byte is consumed, so the next is judged afresh: C2 9B becomes \xc2\x9b.
            ++i;
        }
    }
    return out;
}

}  // namespace platform
