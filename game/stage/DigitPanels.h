// The number panels several stages set to a code: a row of digits, each
// shown by a small label (tags 20, 21, ...) over its panel picture, and
// advanced by one, 9 wrapping to 0, with each tap.
#pragma once

#include <array>
#include <span>
#include <string>

#include "common/Piece.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace velmora {

inline constexpr int kTagDigitLabel0 = 20;

// The row of four panels the code stages share: 68, 68 and 69 points apart,
// each digit 2 points below its panel's centre.
inline constexpr float kPanelRowX[4] = {58, 126, 194, 263};
constexpr Piece numberPanel(int tag, int i, float y = 420) {
    return {.tag = tag + i, .image = "d29_5.png", .position = {kPanelRowX[i], y}};
}
constexpr std::array<engine::Vec2, 4> panelRowDigits(float panelY = 420) {
    return {{{kPanelRowX[0], panelY - 2}, {kPanelRowX[1], panelY - 2}, {kPanelRowX[2], panelY - 2},
             {kPanelRowX[3], panelY - 2}}};
}

template <size_t N>
struct DigitPanels {
    std::array<int, N> digits{};

    // Adds one "scorefontmini.fnt" label per digit, centred at its place,
    // with tags 20 onwards and the given z; `shown` false builds them hidden.
    void build(engine::Node& layer, std::span<const engine::Vec2, N> at, std::array<int, N> start,
               bool shown = true, int z = 0) {
        digits = start;
        for (size_t i = 0; i < N; ++i) {
            auto label = engine::Label::create(std::to_string(digits[i]), "scorefontmini.fnt");
            label->setPosition(at[i]);
            label->setVisible(shown);
            layer.addChild(std::move(label), z, kTagDigitLabel0 + static_cast<int>(i));
        }
    }

    // One tap on panel i: its digit moves on and its label follows.
    void advance(engine::Node& layer, size_t i) {
        digits[i] = (digits[i] + 1) % 10;
        if (auto* label = layer.getChildByTag<engine::Label>(kTagDigitLabel0 + static_cast<int>(i)))
            label->setString(std::to_string(digits[i]));
    }

    bool shows(const std::array<int, N>& code) const { return digits == code; }
};

}  // namespace velmora
