#include "stages/GameScene40.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene40::init() { return initStage(40, kRoom); }

}  // namespace velmora
