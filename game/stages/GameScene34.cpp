#include "stages/GameScene34.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene34::init() { return initStage(34, kRoom); }

}  // namespace velmora
