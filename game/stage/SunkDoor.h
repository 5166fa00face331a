// A closed door sunk into the floor and the front strip of the floor drawn
// over it: the door's top (230) stays hidden until it rises out of the floor
// line at 233. List the door before the strip in a room's table.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

inline constexpr int kTagSunkDoor = 5;  // the one tag this piece claims
inline constexpr float kSunkDoorY = 50;
inline constexpr float kRisenDoorY = 233;  // standing in place on the floor line
inline constexpr Piece kSunkDoor{.tag = kTagSunkDoor, .image = "d1_0.png", .position = {160, kSunkDoorY},
                                 .anchor = {0.5f, 0}};
inline constexpr Piece kFloorStrip{.image = "d14_0.png", .position = {0, 140}, .anchor = {0, 0}};

}  // namespace velmora
