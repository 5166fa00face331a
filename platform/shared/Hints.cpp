/*
 * Reads the hint steps, tracks which one shows, places the panel and prepares its words.
 * HintBook::parse sorts the steps file into one list per stage; Hints moves through the current
 * stage's list with m_step, where -1 means closed, and hit tests the rectangles that button,
 * closeBox and panel give. The drag offset m_shift is left alone by setStage and close, so a moved
 * panel opens again where it was put. touchWords and wrapText work on their arguments alone and
 * keep no state between calls.
 */
#include "Hints.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "engine/Label.h"  // decodeUtf8

namespace frontend {

namespace {

// The whole cell must be the number: "3a", " 3" and an empty cell fail, and so does a value too
// large for int.
bool parseNumber(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Empty cells are kept, so there is one cell more than there are tabs. The views point into the
// caller's text.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

// A picture name is a plain file name: nothing in the steps file may reach
// outside the walkthrough's picture folder.
bool isPlainPictureName(std::string_view s) {
    if (s.empty() || s.size() > 64 || s.front() == '.') return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return s.ends_with(".png");
}

}  // namespace

namespace {

// At most kMaxText bytes of whole UTF-8 characters, "…" in place of the rest.
std::string capped(std::string_view s, int& cut) {
    if (s.size() <= HintBook::kMaxText) return std::string(s);
    ++cut;
    size_t end = HintBook::kMaxText - 3;  // room for the "…"
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return std::string(s.substr(0, end)) + "…";
}

}  // namespace

HintBook HintBook::parse(std::string_view text, int* skipped, int* cut) {
    HintBook book;
    int bad = 0, longTexts = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // With CRLF line ends, a '\r' left here would make a picture name in the last cell fail,
        // or end up in the Japanese text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> c = splitTabs(line);
        int stage = 0, step = 0;
        if ((c.size() != 5 && c.size() != 6) || !parseNumber(c[0], stage) || !parseNumber(c[1], step) ||
            stage < 1 || stage > 50 || !isPlainPictureName(c[2]) || c[3].empty() || c[4].empty() ||
            (c.size() == 6 && !isPlainPictureName(c[5]))) {
            ++bad;
            continue;
        }
        std::vector<HintStep>& steps = book.m_stages[stage];
        // Steps come in order; one out of order or repeated is a damaged file.
        if (step != static_cast<int>(steps.size()) + 1) {
            // The list has not grown, so what follows a gap is skipped too: 1, 2, 4, 5 keeps two
            // steps and counts two bad lines.
            ++bad;
            continue;
        }
        steps.push_back({std::string(c[2]), capped(c[3], longTexts), capped(c[4], longTexts),
                         std::string(c.size() == 6 ? c[5] : c[2])});
    }
    if (skipped) *skipped = bad;
    if (cut) *cut = longTexts;
    return book;
}

const std::vector<HintStep>& HintBook::stage(int n) const {
    // One shared empty list, so that the reference returned for an unknown stage stays valid.
    static const std::vector<HintStep> none;
    auto it = m_stages.find(n);
    return it == m_stages.end() ? none : it->second;
}

void Hints::setStage(int stage, const void* scene) {
    // The controller calls this each frame; without the return an open panel would close at once.
    if (stage == m_stage && scene == m_scene) return;
    m_stage = stage;
    m_scene = scene;
    m_step = -1;
}

void Hints::press() {
    if (m_stage <= 0) return;
    // With three steps m_step goes -1, 0, 1, 2, -1. With none it goes between -1 and 0: the panel
    // opens without a step, and gap tells why.
    const int n = stepCount();
    if (n == 0) m_step = m_step < 0 ? 0 : -1;  // the panel says there is none, and closes again
    else m_step = m_step + 1 >= n ? -1 : m_step + 1;
}

const HintStep* Hints::current() const {
    if (!isOpen()) return nullptr;
    const std::vector<HintStep>& steps = m_book.stage(m_stage);
    // An open panel on a stage without steps has m_step 0 and an empty list, hence the range
    // check.
    return m_step < static_cast<int>(steps.size()) ? &steps[m_step] : nullptr;
}

Hints::Gap Hints::gap() const {
    if (!isOpen() || current()) return Gap::None;
    return m_book.empty() ? Gap::NoBook : Gap::NoStep;
}

Hints::Hit Hints::hit(engine::Vec2 p) const {
    if (!showsButton()) return Hit::None;
    if (button().contains(p)) return Hit::Button;
    if (!isOpen()) return Hit::None;
    // The close box lies inside the panel, so it has to be tested first.
    if (closeBox().contains(p)) return Hit::Close;
    if (panel().contains(p)) return Hit::Panel;
    return Hit::None;
}

engine::Rect Hints::panel() const {
    engine::Rect r = panelRect();
    r.origin.y += m_shift;
    return r;
}

engine::Rect Hints::closeBox() const {
    const engine::Rect p = panel();
    // Measured from the panel's top right corner, so the box moves with a drag. On an undragged
    // panel this gives 288, 404, the same as closeRect.
    if (!m_touch) return {{p.maxX() - 28, p.maxY() - 24}, {24, 24}};
    return {{p.maxX() - 41, p.maxY() - 38}, {37, 37}};
}

void Hints::dragPanel(float dy, float designHeight) {
    const engine::Rect home = panelRect(), b = touchButtonRect();
    // Both limits are offsets from the undragged panel. Its lower edge stops 2 above the touch
    // button, at 41 + 2 - 146 = -103; its upper edge stops 2 below the screen's top, which for a
    // height of 480 is 480 - 2 - 428 = 50.
    const float lowest = b.maxY() + 2 - home.minY(), highest = designHeight - 2 - home.maxY();
    // std::clamp needs its low limit to be no greater than its high one; the max keeps that true
    // on a very low screen, where the panel then stays at `lowest`.
    m_shift = std::clamp(m_shift + dy, lowest, std::max(lowest, highest));
}

std::string touchWords(std::string_view text) {
    std::string s(text);
    struct Aside {
        const char* start;
        const char* end;  // the mark that ends it, taken with it
        bool sentence;    // an English sentence: ends at a full stop before a space or the end
    };
    static const Aside kAsides[] = {
        // The bracketed ones first: a bare Japanese one would otherwise start inside them.
        {" (keyboard: ", ")", false}, {" (mouse: ", ")", false}, {"（キーボードでは", "）", false},
        {"（マウスでは", "）", false},  {" Keyboard: ", ".", true},  {" With a mouse: ", ".", true},
        {"キーボードでは", "。", false},  {"マウスでは", "。", false},
    };
    for (const Aside& a : kAsides) {
        for (size_t at = s.find(a.start); at != std::string::npos; at = s.find(a.start, at)) {
            size_t end = at + std::strlen(a.start);
            for (;; ++end) {
                end = s.find(a.end, end);
                // A full stop inside an English sentence, as in "1.5", is passed over and the
                // search goes on behind it.
                if (end == std::string::npos || !a.sentence || end + 1 >= s.size() || s[end + 1] == ' ') break;
            }
            // An aside without its end mark stays in, rather than take the rest of the text with
            // it.
            if (end == std::string::npos) break;
            s.erase(at, end + std::strlen(a.end) - at);
        }
    }
    return s;
}

std::vector<std::string> wrapText(std::string_view text, float width,
                                  const std::function<float(std::string_view)>& measure, WrapLimits limits) {
    // Units that stay together: a run of ASCII without spaces, or one
    // character beyond ASCII with the closing marks that follow it; an
    // opening mark holds on to what follows it.
    struct Unit {
        std::string text;
        bool spaceBefore;
    };
    std::vector<Unit> units;
    bool space = false;
    const std::vector<uint32_t> cps = engine::decodeUtf8(text);
    auto encode = [](uint32_t c) {
        std::string s;
        if (c < 0x80) s += static_cast<char>(c);
        else if (c < 0x800) s += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        else if (c < 0x10000)
            s += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                  static_cast<char>(0x80 | (c & 0x3F))};
        else
            s += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                  static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        return s;
    };
    auto closing = [](uint32_t c) {
        return c == 0x3002 || c == 0x3001 || c == 0x300D || c == 0xFF09 || c == 0xFF0C || c == 0xFF01 || c == 0xFF1F ||
               c == 0x300F || c == 0x30FC || c == 0x3011 || c == 0xFF1A || c == 0x30FB || c == 0x2026;
    };
    auto opening = [](uint32_t c) { return c == 0xFF08 || c == 0x300C || c == 0x300E || c == 0x3010; };
    bool lastAscii = false, lastOpening = false;
    for (uint32_t c : cps) {
        if (c == ' ' || c == '\n' || c == '\t') {
            space = true;
            lastAscii = lastOpening = false;
            continue;
        }
        const bool ascii = c < 0x80;
        // A space before a character starts a new unit whatever the character is. ASCII after a
        // Japanese character starts one too, unless that was an opening mark or the new one is
        // '.', ',' or ')'.
        const bool joins = !units.empty() && !space &&
                           (lastOpening || (ascii && lastAscii) || closing(c) ||
                            (ascii && !lastAscii && (c == '.' || c == ',' || c == ')')));
        if (joins) units.back().text += encode(c);
        else units.push_back({encode(c), space});
        space = false;
        lastAscii = ascii;
        lastOpening = opening(c);
    }
    auto charLength = [](std::string_view s, size_t at) {
        size_t n = 1;
        while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
        return n;
    };
    std::vector<std::string> lines;
    std::string line;
    for (const Unit& u : units) {
        // One line more than allowed is collected; that is how the cut at the end knows there is
        // text left over.
        if (limits.maxLines > 0 && lines.size() > limits.maxLines) break;  // the rest would not show
        const std::string joined = line.empty() ? u.text : line + (u.spaceBefore ? " " : "") + u.text;
        if (!line.empty() && measure(joined) > width) {
            lines.push_back(line);
            // The unit begins the new line without the space that stood before it.
            line = u.text;
        } else {
            line = joined;
        }
        // Whole characters to each line, at least one.
        // A line this long is measured only a prefix at a time below.
        while (limits.breakWideWords && (limits.maxLines == 0 || lines.size() <= limits.maxLines) &&
               (line.size() > 256 || measure(line) > width)) {
            // Starting from one whole character makes each round shorten the line even when
            // nothing fits. With a width of 4 and characters 1 wide, "abcdefghij" gives the lines
            // "abcd" and "efgh", and "ij" stays in `line` for the units that follow.
            size_t cut = charLength(line, 0);
            for (size_t n; cut < line.size() && measure(line.substr(0, cut + (n = charLength(line, cut)))) <= width;)
                cut += n;
            if (cut >= line.size()) break;
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut);
        }
    }
    if (!line.empty()) lines.push_back(line);
    if (limits.maxLines > 0 && lines.size() > limits.maxLines) {
        lines.resize(limits.maxLines);
        std::string& last = lines.back();
        // Whole characters go from the end until the "…" fits too; in a very narrow width it is
        // left standing alone.
        while (!last.empty() && measure(last + "…") > width) {
            while (!last.empty() && (static_cast<unsigned char>(last.back()) & 0xC0) == 0x80) last.pop_back();
            if (!last.empty()) last.pop_back();  // the character's first byte
        }
        last += "…";
    }
    return lines;
}

}  // namespace frontend
