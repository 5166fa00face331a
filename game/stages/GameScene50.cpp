#include "stages/GameScene50.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene50::init() { return initStage(50, kRoom); }

}  // namespace velmora
