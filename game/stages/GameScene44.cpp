#include "stages/GameScene44.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene44::init() { return initStage(44, kRoom); }

}  // namespace velmora
