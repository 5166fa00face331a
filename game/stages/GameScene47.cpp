#include "stages/GameScene47.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene47::init() { return initStage(47, kRoom); }

}  // namespace velmora
