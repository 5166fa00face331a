// What the desktop program and the page draw over the game, in the game's
// design points and unclipped: pinned-finger markers, the tilt reading,
// notices and the F1 help. Text uses the overlay bitmap font
// (assets/overlay/overlay.fnt, made by tools/gen_overlay_font.py); without it
// the markers still show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FrontendTexts.h"
#include "Hints.h"
#include "Settings.h"
#include "engine/DrawList.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace engine {
class Director;
}

namespace frontend {

struct PinnedFinger;

// Text as quads: `topLeft` is the top-left corner of the line box, in points.
// The text is UTF-8; characters the font lacks are skipped. Returns the width drawn.
float appendText(engine::DrawList& out, const engine::BitmapFont& font, const engine::Texture& page,
                 std::string_view text, engine::Vec2 topLeft, float scale, float alpha = 1);
float textWidth(const engine::BitmapFont& font, std::string_view text, float scale);
// `text` in lines no wider than maxWidth (at most maxLines; the last ends in
// "…" when more would be needed).
std::vector<std::string> wrapText(const engine::BitmapFont& font, std::string_view text, float scale, float maxWidth,
                                  size_t maxLines);

class Overlay {
public:
    static constexpr double kNoticeSeconds = 2.0;
    static constexpr float kNoticeMargin = 14;  // design points kept clear each side of a notice
    static constexpr size_t kNoticeLines = 4;
    static constexpr float kMarkerRadius = 14;  // points

    // The font's picture as tools/gen_overlay_font.py names it (a platform may
    // decode it early; the font file says which it is).
    static constexpr const char* kFontPage = "overlay/overlay.png";

    // Reads the font through the director's texture cache (one log line if
    // missing); its picture is taken when first drawn, not while the page or
    // window starts.
    explicit Overlay(engine::Director& director, const FrontendTexts& texts = FrontendTexts::of("en"));

    void showNotice(std::string text, double nowSeconds);
    // When what build() draws next changes of itself (the notice goes), or
    // never (+inf): a still screen sleeps until then.
    double nextChange(double nowSeconds) const;
    void toggleHelp() { m_help = !m_help; }
    bool isHelpVisible() const { return m_help; }
    // The veil that says the game waits while the window is in the background.
    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }
    const FrontendTexts& texts() const { return *m_texts; }
    // The player chose another language: the overlay speaks it from the next frame.
    void setTexts(const FrontendTexts& texts) { m_texts = &texts; }

    // The settings panel and the values it shows (the platform's, which it keeps and applies).
    SettingsPanel& settings() { return m_settings; }
    const SettingsPanel& settings() const { return m_settings; }
    void setPlayerSettings(const PlayerSettings* values) { m_values = values; }
    // The gear shows where the hint button does; S or F2 open the panel anywhere.
    bool showsGear() const { return m_hints.showsButton() && page() && !m_help && !m_paused; }
    // The veil of a pause the player asked for says how to go on.
    void setPausedByPlayer(bool byPlayer) { m_pausedByPlayer = byPlayer; }
    bool hasText() const { return page() != nullptr; }

    // The stage's hints as the panel shows them (a HintController runs them).
    Hints& hints() { return m_hints; }
    const Hints& hints() const { return m_hints; }
    // Where a step's picture comes from (HintFiles): null while it is not at
    // hand, and then a plain grey box takes its place. None by default.
    using PictureSource = std::function<const engine::Texture*(const std::string& file)>;
    void setPictureSource(PictureSource source) { m_pictures = std::move(source); }

    // Everything to draw this frame. `tilt` is shown unless the device is
    // flat; pinned fingers are in the director's frame pixels.
    void build(engine::DrawList& out, const std::vector<PinnedFinger>& pinned, const engine::Acceleration* tilt,
               double nowSeconds) const;

private:
    const engine::Texture* page() const;
    void text(engine::DrawList& out, std::string_view s, engine::Vec2 topLeft, float scale) const;
    void plate(engine::DrawList& out, float x0, float y0, float x1, float y1, float alpha) const;
    void buildHelp(engine::DrawList& out) const;
    void buildVeil(engine::DrawList& out) const;
    void buildHintButton(engine::DrawList& out) const;
    void buildHintPanel(engine::DrawList& out) const;
    void buildGear(engine::DrawList& out) const;
    void buildSettings(engine::DrawList& out) const;
    void button(engine::DrawList& out, engine::Rect r, std::string_view label, bool bright) const;
    void besidePicture(engine::DrawList& out, const std::string& s, float left, float top, float width,
                       float pictureBottom, float fullLeft, float fullWidth, float scale, float bottom) const;
    // Wrapped lines from `top` down; returns the top of the next line.
    // Lines below `bottom` are not laid out (by default all are).
    float paragraph(engine::DrawList& out, std::string_view s, float left, float top, float width, float scale,
                    float bottom = -1e30f) const;

    engine::Director& m_director;
    const FrontendTexts* m_texts;
    engine::BitmapFont m_font;
    // Taken from the cache on first use (a lazily filled cache, hence mutable).
    mutable const engine::Texture* m_page = nullptr;
    mutable bool m_pageDue = false;  // the font was read; its picture is still to take
    std::unique_ptr<engine::Texture> m_marker;
    std::string m_notice;
    double m_noticeUntil = -1;
    bool m_help = false;
    bool m_paused = false;
    bool m_pausedByPlayer = false;
    Hints m_hints;
    SettingsPanel m_settings;
    const PlayerSettings* m_values = nullptr;
    PictureSource m_pictures;
};

}  // namespace frontend
