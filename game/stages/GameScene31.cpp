#include "stages/GameScene31.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene31::init() { return initStage(31, kRoom); }

}  // namespace velmora
