#include "stages/GameScene49.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene49::init() { return initStage(49, kRoom); }

}  // namespace velmora
