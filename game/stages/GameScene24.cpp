#include "stages/GameScene24.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene24::init() { return initStage(24, kRoom); }

}  // namespace velmora
