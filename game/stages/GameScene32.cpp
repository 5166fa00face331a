#include "stages/GameScene32.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene32::init() { return initStage(32, kRoom); }

}  // namespace velmora
