#include "stages/GameScene29.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene29::init() { return initStage(29, kRoom); }

}  // namespace velmora
