#include "stages/GameScene15.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene15::init() { return initStage(15, kRoom); }

}  // namespace velmora
