// The row of four boards that rise by tenths out of the floor of a cover,
// each by the round button below it; a tenth past nine brings a board back
// to nothing. List the boards before their cover in a room's table.
#pragma once

#include <array>

#include "stage/GameSceneDefault.h"

namespace velmora {

inline constexpr float kBoardRowX[4] = {55, 125, 195, 265};

// Board i grows upwards from its foot at y 275.
constexpr Piece raisedBoard(int firstTag, int i, const char* image = "d33_5.png") {
    return {.tag = firstTag + i, .image = image, .position = {kBoardRowX[i], 275}, .anchor = {0.5f, 0}};
}
constexpr Piece boardButton(int firstTag, int i) {
    return {.tag = firstTag + i, .image = "d28_7.png", .position = {kBoardRowX[i], 252}};
}

// A tap on button i: board i rises a tenth. True when the row now stands at
// the code; it plays nothing (the stage clicks for any other height and
// answers the code with its own sound).
inline bool raiseBoard(GameSceneDefault& stage, int firstBoardTag, std::array<int, 4>& tenths, int i,
                       const std::array<int, 4>& code) {
    int& h = tenths[static_cast<size_t>(i)];
    h = (h + 1) % 10;
    stage.node(firstBoardTag + i)->setScaleY(static_cast<float>(h * 0.1));
    return tenths == code;
}

}  // namespace velmora
