#include "stages/GameScene48.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene48::init() { return initStage(48, kRoom); }

}  // namespace velmora
