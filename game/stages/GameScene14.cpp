#include "stages/GameScene14.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene14::init() { return initStage(14, kRoom); }

}  // namespace velmora
