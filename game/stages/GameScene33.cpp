#include "stages/GameScene33.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene33::init() { return initStage(33, kRoom); }

}  // namespace velmora
