#include "stages/GameScene37.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene37::init() { return initStage(37, kRoom); }

}  // namespace velmora
