#include "stages/GameScene21.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene21::init() { return initStage(21, kRoom); }

}  // namespace velmora
