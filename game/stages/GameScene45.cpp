#include "stages/GameScene45.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene45::init() { return initStage(45, kRoom); }

}  // namespace velmora
