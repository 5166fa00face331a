#include "stages/GameScene42.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene42::init() { return initStage(42, kRoom); }

}  // namespace velmora
