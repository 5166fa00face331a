#include "stages/GameScene43.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene43::init() { return initStage(43, kRoom); }

}  // namespace velmora
