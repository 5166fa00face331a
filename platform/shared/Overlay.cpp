/*
 * Turns the overlay's state into one list of quads, rebuilt from nothing on each build(), where
 * later quads lie over earlier ones. Coordinates are design points with y growing upwards, so text
 * moves down by subtracting line heights. The constructor reads the font description, and page()
 * fetches its picture at the first call that needs it; text() goes through page(), so without a
 * picture no letters are added. Panel and button places come from m_hints and SettingsPanel, while
 * the build functions add the looks and the words. The quads point at textures without owning
 * them, so the textures must outlive the list.
 */
#include "Overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "DeviceTilt.h"
#include "FingerInput.h"
#include "engine/Director.h"

namespace frontend {

using engine::DrawList;
using engine::DrawQuad;
using engine::Vec2;

namespace {

constexpr const char* kFontFile = "overlay/overlay.fnt";
constexpr float kHintText = 0.72f;  // scale of the hint's own text
// On a touch screen: 16 CSS pixels on a 390-pixel-wide phone (the font's 24
// pixels are drawn at half a design point each).
constexpr float kTouchHintText = 1.1f;

// A translucent disc with a bright rim and a dark outline, so that it shows on
// light and dark rooms alike; the quad's colour tints the light parts.
std::unique_ptr<engine::Texture> makeMarker() {
    constexpr int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    // The centre lies between the two middle pixels, at 31.5, and the radius is 31. Pixel (1, 31)
    // is about 30.5 away and gets half coverage; pixel (0, 31), about 31.5 away, gets none, so the
    // fade ends inside the picture.
    const float c = (n - 1) / 2.0f, r = n / 2.0f - 1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x - c, y - c);
            const float coverage = std::clamp(r - d, 0.0f, 1.0f);  // anti-aliased edge
            // Both tests hold in the outermost 3 pixels, so the choices below must ask for the
            // outline first. At distance 25 a pixel is rim, with alpha 242; near the centre it is
            // the faint fill, with alpha 89.
            const bool outline = d > r - 3, rim = d > r - 8;
            const uint8_t shade = outline ? 40 : 255;
            const float alpha = outline ? 0.7f : rim ? 0.95f : 0.35f;
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = p[1] = p[2] = shade;
            p[3] = static_cast<uint8_t>(std::lround(255 * coverage * alpha));
        }
    return std::make_unique<engine::Texture>("overlay:marker", n, n, std::move(px));
}

// Corners run round the rectangle from (x0, y0), which is the bottom left when x0 < x1 and y0 <
// y1. The quad has no texture until the caller sets one.
DrawQuad rectQuad(float x0, float y0, float x1, float y1) {
    DrawQuad q;
    q.corners[0] = {x0, y0};
    q.corners[1] = {x1, y0};
    q.corners[2] = {x1, y1};
    q.corners[3] = {x0, y1};
    return q;
}

DrawQuad colourQuad(float x0, float y0, float x1, float y1, float r, float g, float b, float a) {
    DrawQuad q = rectQuad(x0, y0, x1, y1);
    q.r = r;
    q.g = g;
    q.b = b;
    q.a = a;
    return q;
}

// A framed box: a gold rim round a dark inside.
void framedBox(DrawList& out, engine::Rect r, float fill, bool bright) {
    // The gold quad is laid down whole and the dark one over it, 1.5 points in on each side.
    // `fill` is the dark quad's alpha, so a lower value lets some of the gold through as well as
    // the room.
    const float rim = bright ? 1.0f : 0.8f;
    out.quads.push_back(colourQuad(r.minX(), r.minY(), r.maxX(), r.maxY(), rim, 0.78f * rim, 0.3f * rim, 0.95f));
    out.quads.push_back(
        colourQuad(r.minX() + 1.5f, r.minY() + 1.5f, r.maxX() - 1.5f, r.maxY() - 1.5f, 0.09f, 0.07f, 0.06f, fill));
}

}  // namespace

std::vector<std::string> wrapText(const engine::BitmapFont& font, std::string_view text, float scale, float maxWidth,
                                  size_t maxLines) {
    // Breaking wide words matters for text without spaces, such as a long address, which would
    // otherwise run past maxWidth.
    return wrapText(text, maxWidth, [&](std::string_view t) { return textWidth(font, t, scale); },
                    {.maxLines = maxLines, .breakWideWords = true});
}

float textWidth(const engine::BitmapFont& font, std::string_view text, float scale) {
    // Must add up advances just as appendText() does, skipping the same characters: centred text
    // and plates are placed by this width before the text is laid out.
    float w = 0;
    for (uint32_t ch : decodeUtf8(text)) {
        auto it = font.glyphs.find(ch);
        if (it != font.glyphs.end()) w += it->second.xAdvance * scale;
    }
    return w;
}

float appendText(DrawList& out, const engine::BitmapFont& font, const engine::Texture& page, std::string_view text,
                 Vec2 topLeft, float scale, float alpha) {
    const engine::Size ps = page.size();
    float pen = topLeft.x;
    for (uint32_t ch : decodeUtf8(text)) {
        auto it = font.glyphs.find(ch);
        if (it == font.glyphs.end()) continue;
        const engine::BitmapFont::Glyph& g = it->second;
        // A glyph without area, such as a space, gets no quad but still moves the pen below. The
        // page size is checked because the texture coordinates divide by it.
        if (g.rect.size.width > 0 && g.rect.size.height > 0 && ps.width > 0 && ps.height > 0) {
            // With pen 10, xOffset 2, width 8 and scale 0.5 the quad spans x 11 to 15. Offsets
            // count downwards from the line's top: top 100, yOffset 4 and height 12 give y 92 to
            // 98.
            const float x0 = pen + g.xOffset * scale, x1 = x0 + g.rect.size.width * scale;
            const float y1 = topLeft.y - g.yOffset * scale, y0 = y1 - g.rect.size.height * scale;
            DrawQuad q = rectQuad(x0, y0, x1, y1);
            q.texture = &page;
            q.u0 = g.rect.minX() / ps.width;
            q.u1 = g.rect.maxX() / ps.width;
            q.v0 = g.rect.minY() / ps.height;
            q.v1 = g.rect.maxY() / ps.height;
            q.a = alpha;
            out.quads.push_back(q);
        }
        pen += g.xAdvance * scale;
    }
    return pen - topLeft.x;
}

// Keeps the address of `texts`, which must outlive the overlay or be replaced through setTexts().
// The marker is made before the font is read, so a missing or broken font does not affect it.
Overlay::Overlay(engine::Director& director, const FrontendTexts& texts)
    : m_director(director), m_texts(&texts), m_marker(makeMarker()) {
    std::string text, error;
    if (!director.textures().readText(kFontFile, text)) {
        std::fprintf(stderr, "velmora: no overlay font at %s/%s; overlay text is not shown\n",
                     director.textures().root().c_str(), kFontFile);
        return;
    }
    if (!engine::parseBitmapFont(text, m_font, error)) {
        std::fprintf(stderr, "velmora: overlay font %s is broken (%s); overlay text is not shown\n", kFontFile,
                     error.c_str());
        return;
    }
    // Reached only with a parsed font. After either early return the flag stays false and m_page
    // null, so page() returns null from then on.
    m_pageDue = true;
}

const engine::Texture* Overlay::page() const {
    if (m_pageDue) {
        // Cleared before the attempt, so a picture that fails to load is tried once and not again
        // on each frame.
        m_pageDue = false;
        engine::TextureCache& cache = m_director.textures();
        const engine::Texture* p = cache.get("overlay/" + m_font.pageFile);
        if (p) cache.pixelsOf(p);  // finished now: broken data leaves the overlay without text, as a missing file does
        // Asked after pixelsOf(), since a picture still waiting to be decoded could not yet be
        // told from a broken one.
        if (p && !p->isPlaceholder()) m_page = p;
    }
    return m_page;
}

void Overlay::showNotice(std::string text, double now) {
    // A new notice replaces the one showing and gets the full time: shown at 10.0, it is gone at
    // 12.0.
    m_notice = std::move(text);
    m_noticeUntil = now + kNoticeSeconds;
}

double Overlay::nextChange(double now) const {
    // The same strict comparison as in build(): at exactly m_noticeUntil the notice is already
    // gone, so a caller that wakes at the returned time draws a frame without it.
    return now < m_noticeUntil ? m_noticeUntil : std::numeric_limits<double>::infinity();
}

void Overlay::text(DrawList& out, std::string_view s, Vec2 topLeft, float scale) const {
    if (const engine::Texture* p = page()) appendText(out, m_font, *p, s, topLeft, scale);
}

void Overlay::plate(DrawList& out, float x0, float y0, float x1, float y1, float alpha) const {
    DrawQuad q = rectQuad(x0, y0, x1, y1);
    q.r = q.g = q.b = 0;
    q.a = alpha;
    out.quads.push_back(q);
}

void Overlay::build(DrawList& out, const std::vector<PinnedFinger>& pinned, const engine::Acceleration* tilt,
                    double now) const {
    // Set before any helper runs, because the full-screen ones take their width and height from
    // the list.
    out.designSize = m_director.designSize();
    out.quads.clear();
    const float w = out.designSize.width;

    // The help covers the game; markers, the tilt reading and notices stay on
    // top of it. A pinned finger is on the room, so the hint panel covers its
    // ring as it covers the room (over the panel it looked part of the picture).
    if (m_help) buildHelp(out);
    else if (m_paused) buildVeil(out);
    // The same conditions as showsGear() in the header; change both together, or the gear is
    // reported where it is not drawn.
    const bool hints = !m_help && !m_paused && m_hints.showsButton() && page();

    for (const PinnedFinger& p : pinned) {
        // Fingers come in frame pixels but the radius is in design points, so the centre is
        // converted first and the ring keeps its size relative to the game at any window size.
        const Vec2 c = m_director.screenToDesign(p.px.x, p.px.y);
        const float r = kMarkerRadius;
        DrawQuad q = rectQuad(c.x - r, c.y - r, c.x + r, c.y + r);
        q.texture = m_marker.get();
        q.r = 1.0f;
        q.g = 0.85f;
        q.b = 0.3f;
        q.a = 0.9f;
        out.quads.push_back(q);
    }
    if (hints) {
        // With the settings open the hint panel is left out, though its open state is kept, so it
        // comes back when they close. The button and the gear follow the panel and so lie over it.
        if (m_hints.isOpen() && !m_settings.isOpen()) buildHintPanel(out);
        buildHintButton(out);
        buildGear(out);
    }
    // Added after the hint button and gear so that the settings' dimming plate covers them too.
    if (!m_help && !m_paused && m_settings.isOpen() && page()) buildSettings(out);

    const float lineH = m_font.lineHeight;
    if (tilt && page()) {
        const float s = 0.8f;
        const std::string reading = std::string(m_texts->tilt) + " " + formatAcceleration(*tilt);
        const float tw = textWidth(m_font, reading, s);
        // The bottom-right corner: the bottom-left one is the hint button's.
        const float x0 = w - 2 - (tw + 6);
        plate(out, x0, 2, w - 2, 2 + lineH * s + 2, 0.6f);
        text(out, reading, {x0 + 3, 3 + lineH * s}, s);
    }

    if (now < m_noticeUntil && page()) {
        // Long notices (an address that would not open) wrap within the screen.
        const std::vector<std::string> lines = wrapText(m_font, m_notice, 1, w - 2 * kNoticeMargin, kNoticeLines);
        float tw = 0;
        for (const std::string& l : lines) tw = std::max(tw, textWidth(m_font, l, 1));
        // The block grows both ways from a fixed middle. With a line height of 24, one line has
        // its top at 170 and three have it at 194, with the plate from 118 to 198.
        const float x = (w - tw) / 2, top = 170 + lineH * static_cast<float>(lines.size() - 1) / 2;
        plate(out, x - 8, top - lineH * static_cast<float>(lines.size()) - 4, x + tw + 8, top + 4, 0.7f);
        for (size_t n = 0; n < lines.size(); ++n) text(out, lines[n], {x, top - lineH * static_cast<float>(n)}, 1);
    }
}

void Overlay::buildHelp(DrawList& out) const {
    const float w = out.designSize.width, h = out.designSize.height;
    // Added before the font check, so the help dims the game even when its text cannot be shown.
    plate(out, 0, 0, w, h, 0.85f);
    if (!page()) return;
    const float s = 0.75f, line = m_font.lineHeight * s * 1.25f;
    float top = h - 40;
    text(out, m_texts->controls, {(w - textWidth(m_font, m_texts->controls, 1)) / 2, top}, 1);
    top -= m_font.lineHeight * 1.6f;
    // The widest key name sets where the second column starts. At 90 points the descriptions begin
    // at 14 + 90 + 12 = 116, and on a screen 480 wide they wrap at 356.
    float keysWidth = 0;
    for (const HelpRow& r : m_texts->help) keysWidth = std::max(keysWidth, textWidth(m_font, r.keys, s));
    const float left = 14, gap = 12;
    const float whatLeft = left + keysWidth + gap;
    for (const HelpRow& r : m_texts->help) {
        text(out, r.keys, {left, top}, s);
        const std::vector<std::string> lines =
            wrapText(r.what, w - 8 - whatLeft, [this, s](std::string_view t) { return textWidth(m_font, t, s); });
        for (const std::string& l : lines) {
            text(out, l, {whatLeft, top}, s);
            top -= line;
        }
        // A row without a description still takes a line, or the next row's keys would land on top
        // of this one's.
        if (lines.empty()) top -= line;
    }
}

float Overlay::paragraph(DrawList& out, std::string_view s, float left, float top, float width, float scale,
                         float bottom) const {
    const float line = m_font.lineHeight * scale * 1.15f;
    // Only the lines that fit above `bottom` are laid out, the last ending in
    // "…". Without a bottom the room is not counted (it would not fit a size_t).
    WrapLimits limits;
    // Tells a real bottom from the default of -1e30; the looser threshold avoids an exact float
    // comparison.
    if (bottom > -1e29f) {
        const float room = top - bottom - m_font.lineHeight * scale;
        // The first line needs its plain height, later ones the spaced height. With line height
        // 20, scale 1, top 200 and bottom 100, room is 80 and spacing 23, giving 3 + 1 = 4 lines.
        // Negative room still gives one line and is never converted to size_t.
        limits = {.maxLines = room < 0 ? 1 : static_cast<size_t>(room / line) + 1, .breakWideWords = true};
    }
    for (const std::string& l :
         wrapText(s, width, [this, scale](std::string_view t) { return textWidth(m_font, t, scale); }, limits)) {
        text(out, l, {left, top}, scale);
        top -= line;
    }
    return top;
}

void Overlay::buildHintButton(DrawList& out) const {
    const engine::Rect r = m_hints.button();
    framedBox(out, r, 0.85f, m_hints.isOpen());
    const float s = 0.85f;
    const float tw = textWidth(m_font, m_texts->hint, s);
    // The top of a line box centred in the button: half the scaled line height above the middle.
    // The other buttons and the close box use the same sum.
    const float top = (r.minY() + r.size.height / 2) + m_font.lineHeight * s / 2;
    text(out, m_texts->hint, {r.minX() + (r.size.width - tw) / 2, top}, s);
}

void Overlay::buildHintPanel(DrawList& out) const {
    const engine::Rect p = m_hints.panel();
    const bool touch = m_hints.touchLayout();
    framedBox(out, p, 0.92f, false);
    const HintStep* step = m_hints.current();
    const int n = m_hints.stepCount();
    char heading[96];
    // The format comes from the texts, so each language's hintStep must take two ints in this
    // order: the step counted from 1, then the count. Anything beyond 95 characters is cut off.
    std::snprintf(heading, sizeof heading, m_texts->hintStep, m_hints.stepIndex() + 1, n);
    text(out, n > 0 ? heading : m_texts->hint, {p.minX() + 8, p.maxY() - 5}, 0.8f);

    const engine::Rect c = m_hints.closeBox();
    framedBox(out, c, 0.9f, false);
    const float cw = textWidth(m_font, m_texts->close, 1);
    text(out, m_texts->close, {c.minX() + (c.size.width - cw) / 2, (c.minY() + c.size.height / 2) + m_font.lineHeight / 2}, 1);

    const float contentTop = c.minY() - 4, textScale = touch ? kTouchHintText : kHintText;
    // Without a step the panel gives the reason in place of the picture, words and foot line. No
    // bottom is passed, so the message is not shortened.
    if (!step) {
        const char* why = m_hints.gap() == Hints::Gap::NoBook ? m_texts->hintUnread : m_texts->hintNone;
        paragraph(out, why, p.minX() + 8, contentTop, p.size.width - 16, textScale);
        return;
    }
    // The picture at half the pages' size (pixel for pixel at 640 wide), the text beside it;
    // on a touch screen smaller, for the larger text, which goes on under it.
    const float pw = touch ? 112 : 160, ph = touch ? 168 : 240, px = p.minX() + 6, py = contentTop - ph;
    // An unset source is checked first, since calling an empty std::function throws. The grey box
    // takes the same rectangle, so the text does not shift when the picture arrives.
    if (const engine::Texture* t = m_pictures ? m_pictures(step->pictureFor(m_texts->isJapanese())) : nullptr) {
        DrawQuad q = rectQuad(px, py, px + pw, py + ph);
        q.texture = t;
        out.quads.push_back(q);
    } else {
        out.quads.push_back(colourQuad(px, py, px + pw, py + ph, 0.25f, 0.22f, 0.2f, 1));
    }
    const float left = px + pw + 8;
    const std::string& words = m_texts->isJapanese() ? step->ja : step->en;
    const bool last = m_hints.stepIndex() + 1 >= n;
    if (!touch) {
        // The foot line stands 4 points above the panel's lower edge, and the words must end 2
        // points above its top; longer text is cut with "…" rather than running into it.
        const float footTop = p.minY() + 4 + m_font.lineHeight * 0.7f;
        paragraph(out, words, left, contentTop, p.maxX() - 6 - left, kHintText, footTop + 2);
        text(out, last ? m_texts->hintLast : m_texts->hintNext, {p.minX() + 8, footTop}, 0.7f);
        return;
    }
    const float footScale = 0.9f, footTop = p.minY() + 4 + m_font.lineHeight * footScale * 0.7f;
    // The narrow column ends 4 points below the picture; the rest starts at the panel's left
    // margin and uses its full width.
    besidePicture(out, touchWords(words), left, contentTop, p.maxX() - 6 - left, py - 4, p.minX() + 8,
                  p.size.width - 16, textScale, footTop + 2);
    text(out, last ? m_texts->hintLastTouch : m_texts->hintNextTouch, {p.minX() + 8, footTop}, footScale);
}

// Lines at `width` beside the picture down to `pictureBottom`, then the rest
// at `fullWidth` from `fullLeft` under it, down to `bottom`.
void Overlay::besidePicture(DrawList& out, const std::string& s, float left, float top, float width,
                            float pictureBottom, float fullLeft, float fullWidth, float scale, float bottom) const {
    const float line = m_font.lineHeight * scale * 1.15f;
    const auto measure = [this, scale](std::string_view t) { return textWidth(m_font, t, scale); };
    size_t used = 0;
    // The whole text is wrapped at the narrow width, but just the lines that fit are used. `used`
    // records how far into `s` they reach, so that the remainder can be wrapped afresh at the full
    // width.
    for (const std::string& l : wrapText(s, width, measure)) {
        // A line may hang below pictureBottom by up to half its height: at height 24 and
        // pictureBottom 100, a top of 112 is still accepted.
        if (top - m_font.lineHeight * scale * 0.5f < pictureBottom) break;
        // Searching from `used` keeps a repeated phrase from matching its earlier copy. If a
        // wrapped line does not occur literally in `s`, the loop stops and the text from there
        // goes under the picture.
        const size_t at = s.find(l, used);
        if (at == std::string::npos) break;
        text(out, l, {left, top}, scale);
        top -= line;
        used = at + l.size();
    }
    const size_t rest = s.find_first_not_of(' ', used);
    if (rest == std::string::npos) return;
    // Short of the picture's end the text drops to it, so full-width lines cannot cross the
    // picture; if the last narrow line hung lower, its own end counts.
    top = std::min(top, pictureBottom);
    paragraph(out, std::string_view(s).substr(rest), fullLeft, top, fullWidth, scale, bottom);
}

void Overlay::button(DrawList& out, engine::Rect r, std::string_view label, bool bright) const {
    framedBox(out, r, 0.9f, bright);
    const float s = 0.8f;
    const float tw = textWidth(m_font, label, s);
    text(out, label, {r.minX() + (r.size.width - tw) / 2, r.minY() + r.size.height / 2 + m_font.lineHeight * s / 2}, s);
}

void Overlay::buildGear(DrawList& out) const {
    const engine::Rect r = SettingsPanel::gearRect();
    framedBox(out, r, 0.85f, m_settings.isOpen());
    const float s = 1.1f;
    const float tw = textWidth(m_font, m_texts->gear, s);
    text(out, m_texts->gear, {r.minX() + (r.size.width - tw) / 2, r.minY() + r.size.height / 2 + m_font.lineHeight * s / 2},
         s);
}

void Overlay::buildSettings(DrawList& out) const {
    const float w = out.designSize.width, h = out.designSize.height;
    plate(out, 0, 0, w, h, 0.45f);  // the room shows through, dimmed: nothing in it answers now
    // These rectangles are the ones SettingsPanel::hit() tests, so a control moved there moves
    // both on screen and for presses.
    const engine::Rect p = SettingsPanel::panelRect();
    framedBox(out, p, 0.94f, false);
    text(out, m_texts->settings, {p.minX() + 10, p.maxY() - 6}, 1);
    button(out, SettingsPanel::closeRect(), m_texts->close, false);
    const float labelLeft = p.minX() + 10, s = 0.8f;
    auto label = [&](int row, std::string_view what) {
        const engine::Rect r = SettingsPanel::rowRect(row);
        text(out, what, {labelLeft, r.minY() + r.size.height / 2 + m_font.lineHeight * s / 2}, s);
    };
    // The question replaces the rows just as hit() swaps the controls it answers for, so no
    // control is shown that would not respond.
    if (m_settings.isConfirming()) {
        const float width = p.size.width - 20;
        paragraph(out, m_texts->resetAsk, labelLeft, SettingsPanel::rowRect(1).maxY(), width, s);
        button(out, SettingsPanel::resetYesRect(), m_texts->resetYes, true);
        button(out, SettingsPanel::resetNoRect(), m_texts->resetNo, false);
    } else {
        // Defaults stand in until the platform supplies its values.
        const PlayerSettings values = m_values ? *m_values : PlayerSettings{};
        label(0, m_texts->sound);
        button(out, SettingsPanel::rowRect(0), values.soundOn ? m_texts->soundOn : m_texts->soundOff, values.soundOn);
        label(1, m_texts->volume);
        button(out, SettingsPanel::quieterRect(), "-", false);
        button(out, SettingsPanel::louderRect(), "+", false);
        const std::string level = std::to_string(values.volume) + " / " + std::to_string(PlayerSettings::kVolumeSteps);
        const engine::Rect q = SettingsPanel::quieterRect(), l = SettingsPanel::louderRect();
        const float lw = textWidth(m_font, level, s);
        // Centred in the gap between the two buttons: with edges at 200 and 260 and a text 40
        // wide, it starts at 210.
        text(out, level, {(q.maxX() + l.minX() - lw) / 2, q.minY() + q.size.height / 2 + m_font.lineHeight * s / 2}, s);
        label(2, m_texts->language);
        // The bright button follows the texts in use, not values.language, which is empty when no
        // language has been chosen.
        const bool ja = m_texts->isJapanese();
        button(out, SettingsPanel::englishRect(), kLanguageNames[0], !ja);
        button(out, SettingsPanel::japaneseRect(), kLanguageNames[1], ja);
        label(3, m_texts->pause);
        button(out, SettingsPanel::rowRect(3), m_texts->pauseButton, false);
        label(4, m_texts->reset);
        button(out, SettingsPanel::rowRect(4), m_texts->resetButton, false);
    }
    text(out, m_texts->settingsFoot, {labelLeft, p.minY() + 6 + m_font.lineHeight * 0.7f}, 0.7f);
}

void Overlay::buildVeil(DrawList& out) const {
    const float w = out.designSize.width, h = out.designSize.height;
    plate(out, 0, 0, w, h, 0.55f);
    if (!page()) return;
    const float s = 1.6f;
    const float tw = textWidth(m_font, m_texts->paused, s);
    const float top = h / 2 + m_font.lineHeight * s / 2;
    // Leaves 14 points at the sides and 8 above and below. With h 320 and line height 30 the
    // word's top is 184, the plate spans 128 to 192, and the resume line starts at 120, clear of
    // it.
    plate(out, (w - tw) / 2 - 14, top - m_font.lineHeight * s - 8, (w + tw) / 2 + 14, top + 8, 0.6f);
    text(out, m_texts->paused, {(w - tw) / 2, top}, s);
    if (m_pausedByPlayer) {
        const float rs = 0.8f, rw = textWidth(m_font, m_texts->resume, rs);
        text(out, m_texts->resume, {(w - rw) / 2, top - m_font.lineHeight * s - 16}, rs);
    }
}

}  // namespace frontend
