/*
 * Turns a string into a row of textured quads and keeps the node's content size equal to the row's
 * extent. A new text goes through layout, which measures it; draw later decodes the same text
 * again and must skip and advance exactly as layout did, or the glyphs would drift out of the
 * measured box. Font and page are plain pointers from the runtime's caches, taken at creation when
 * a runtime is current, otherwise when the label joins a tree.
 */
#include "Label.h"

#include "Runtime.h"
#include "TextureCache.h"

namespace engine {

std::vector<uint32_t> decodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, and -1 marks a byte
        // that can't start a sequence. For C3 A9, extra is 1 and cp starts as 3; the second byte
        // adds its low six bits, giving 3 * 64 + 0x29 = 0xE9.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        uint32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1f : extra == 2 ? b & 0x0f : b & 0x07;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xc0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontFile) {
    auto l = std::make_unique<Label>();
    l->setAnchorPoint({0.5f, 0.5f});
    l->m_fontFile = fontFile;
    l->m_text = text;
    // Its size is wanted as soon as it is made: the font comes from the
    // director at work, or, before there is one, when the label joins a tree.
    if (Runtime* r = Runtime::current()) l->takeFont(*r);
    l->layout();
    return l;
}

void Label::takeFont(Runtime& r) {
    // Set before the lookup, so that a failed one counts too and onBound does not ask again.
    m_fontSought = true;
    m_font = r.fonts.get(m_fontFile, r.textures);
    if (m_font) m_page = r.textures.get(m_font->pageFile);
}

void Label::onBound() {
    if (m_fontSought) return;
    takeFont(*runtime());
    layout();
}

void Label::setString(const std::string& text) {
    m_text = text;
    layout();
}

void Label::layout() {
    if (!m_font) { setContentSize({0, 0}); return; }
    float width = 0;
    for (uint32_t cp : decodeUtf8(m_text)) {
        auto it = m_font->glyphs.find(cp);
        if (it != m_font->glyphs.end()) width += it->second.xAdvance;
    }
    setContentSize({width, m_font->lineHeight});
}

void Label::draw(DrawList& out, const AffineTransform& world) const {
    if (!m_font || !m_page) return;
    const Size ts = m_page->size();
    float penX = 0;
    const float top = m_font->lineHeight;
    for (uint32_t cp : decodeUtf8(m_text)) {
        auto it = m_font->glyphs.find(cp);
        if (it == m_font->glyphs.end()) continue;
        const BitmapFont::Glyph& g = it->second;
        if (g.rect.size.width > 0 && g.rect.size.height > 0) {
            const float x0 = penX + g.xOffset, x1 = x0 + g.rect.size.width;
            // Font offsets run down from the line's top while y runs up. With a line height of 40,
            // a yOffset of 6 and a glyph 20 high, the quad spans y 14 to 34.
            const float y1 = top - g.yOffset, y0 = y1 - g.rect.size.height;
            DrawQuad q;
            q.texture = m_page;
            q.corners[0] = world.apply({x0, y0});
            q.corners[1] = world.apply({x1, y0});
            q.corners[2] = world.apply({x1, y1});
            q.corners[3] = world.apply({x0, y1});
            // A placeholder page has no glyphs at these places, so its quads keep the default 0 to
            // 1 coordinates; the size test avoids a division by zero.
            if (ts.width > 0 && ts.height > 0 && !m_page->isPlaceholder()) {
                q.u0 = g.rect.minX() / ts.width; q.u1 = g.rect.maxX() / ts.width;
                q.v0 = g.rect.minY() / ts.height; q.v1 = g.rect.maxY() / ts.height;
            }
            q.r = color().r / 255.f; q.g = color().g / 255.f; q.b = color().b / 255.f;
            q.a = opacity() / 255.f;
            out.quads.push_back(q);
        }
        // Outside the size test: a glyph without an image, such as a space, still moves the pen.
        penX += g.xAdvance;
    }
}

}  // namespace engine
