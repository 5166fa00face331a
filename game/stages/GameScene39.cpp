#include "stages/GameScene39.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene39::init() { return initStage(39, kRoom); }

}  // namespace velmora
