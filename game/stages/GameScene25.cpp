#include "stages/GameScene25.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene25::init() { return initStage(25, kRoom); }

}  // namespace velmora
