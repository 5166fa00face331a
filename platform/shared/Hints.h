// The stuck player's hints, shown over the game by the overlay: each stage's
// walkthrough steps (text and picture, the same ones the walkthrough pages
// show), one step a press of H or of the hint button. The game never hears
// of them: a click on the button or the panel goes to no stage, and the
// clock runs on while a hint shows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Director;
}

namespace frontend {

struct HintStep {
    std::string picture;  // file name in walkthrough/img/
    std::string en, ja;
    std::string pictureJa;  // the same picture with its words in Japanese, or `picture` where it has none

    const std::string& pictureFor(bool japanese) const { return japanese ? pictureJa : picture; }
};

// assets/walkthrough/steps.txt, written by tools/make_walkthrough.py: one step
// a line, tab-separated: stage, step, picture, English text, Japanese text,
// and the picture for Japanese (a line without it uses the one picture).
class HintBook {
public:
    static constexpr const char* kFile = "walkthrough/steps.txt";
    static constexpr const char* kPictures = "walkthrough/img/";

    // A step's text is cut to this many bytes (whole characters, ending in
    // "…"): the longest real one has 619 (in Japanese), and a damaged file
    // must cost no more than a normal one.
    static constexpr size_t kMaxText = 1024;

    // Lines that do not read as a step are skipped (and counted), never fatal;
    // texts longer than kMaxText are cut (and counted in `cut`).
    static HintBook parse(std::string_view text, int* skipped = nullptr, int* cut = nullptr);
    const std::vector<HintStep>& stage(int n) const;
    bool empty() const { return m_stages.empty(); }

private:
    std::map<int, std::vector<HintStep>> m_stages;
};

// Which step shows, for the stage that is playing. Stage 0: no stage (the
// title, the result panel): no button, no panel.
class Hints {
public:
    void setBook(HintBook book) { m_book = std::move(book); }
    const HintBook& book() const { return m_book; }

    // A new stage scene (also a retry of the same one) starts closed.
    void setStage(int stage, const void* scene);
    int stage() const { return m_stage; }
    // Closed: the first step; then each next step; after the last, closed again.
    void press();
    void close() { m_step = -1; }
    bool isOpen() const { return m_stage > 0 && m_step >= 0; }
    int stepIndex() const { return m_step; }  // 0-based, -1 when closed
    int stepCount() const { return static_cast<int>(m_book.stage(m_stage).size()); }
    // Null when closed or when the book has no step for this stage.
    const HintStep* current() const;
    // Why an open panel shows no step: the book is empty (its file missing,
    // not fetched yet, failed or holding no step), or it has none for this stage.
    enum class Gap { None, NoBook, NoStep };
    Gap gap() const;

    // Where the button sits, in design points: the footer's bottom-left corner,
    // below the stage number, which no stage answers on either screen height
    // (tests/platform/shared/hint_spot_check.py plays every solution with taps there).
    static engine::Rect buttonRect() { return {{8, 6}, {76, 28}}; }
    // The panel over the room, clear of the footer and of the home and retry buttons.
    static engine::Rect panelRect() { return {{4, 146}, {312, 282}}; }
    static engine::Rect closeRect() { return {{288, 404}, {24, 24}}; }
    bool showsButton() const { return m_stage > 0; }

    // A touch screen's layout: the button and the × at least 44 CSS pixels on
    // a 390-pixel-wide phone (37 design points), and a panel a finger drags up
    // or down, off what the step asks to be touched. Off, the desktop's.
    void setTouchLayout(bool on) { m_touch = on; }
    bool touchLayout() const { return m_touch; }
    static engine::Rect touchButtonRect() { return {{6, 4}, {80, 37}}; }
    engine::Rect button() const { return m_touch ? touchButtonRect() : buttonRect(); }
    engine::Rect panel() const;
    engine::Rect closeBox() const;
    // Moves the panel by `dy` design points, kept above the button and within
    // a screen `designHeight` high.
    void dragPanel(float dy, float designHeight);

    enum class Hit { None, Button, Close, Panel };
    // What a press at `p` (design points) lands on; anything but None is the
    // overlay's own and must not reach the game.
    Hit hit(engine::Vec2 p) const;

private:
    HintBook m_book;
    int m_stage = 0;
    const void* m_scene = nullptr;
    int m_step = -1;
    bool m_touch = false;
    float m_shift = 0;  // the dragged panel's offset, design points up
};

// A step's words for a touch screen: what it says of the keyboard or the
// mouse ("Keyboard: …", "(keyboard: …)", "With a mouse: …", and the
// Japanese キーボードでは… / マウスでは…) left out.
std::string touchWords(std::string_view text);

// How wrapText treats what does not fit.
struct WrapLimits {
    size_t maxLines = 0;           // 0: as many as it takes; else the last ends in "…"
    bool breakWideWords = false;   // a word wider than a line (an address) breaks between characters
};

// Splits text into lines no wider than `width` (as `measure` tells): at
// spaces, and between any two characters beyond ASCII (Japanese has no
// spaces), never before the closing marks 。、」）nor after the opening
// ones 「（.
std::vector<std::string> wrapText(std::string_view text, float width,
                                  const std::function<float(std::string_view)>& measure, WrapLimits limits = {});

}  // namespace frontend
