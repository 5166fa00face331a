#include "stages/GameScene36.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene36::init() { return initStage(36, kRoom); }

}  // namespace velmora
