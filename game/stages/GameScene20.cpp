#include "stages/GameScene20.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene20::init() { return initStage(20, kRoom); }

}  // namespace velmora
