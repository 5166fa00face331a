#include "stages/GameScene17.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene17::init() { return initStage(17, kRoom); }

}  // namespace velmora
