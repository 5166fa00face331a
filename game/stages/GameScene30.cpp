#include "stages/GameScene30.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene30::init() { return initStage(30, kRoom); }

}  // namespace velmora
