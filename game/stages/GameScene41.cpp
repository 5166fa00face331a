#include "stages/GameScene41.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene41::init() { return initStage(41, kRoom); }

}  // namespace velmora
