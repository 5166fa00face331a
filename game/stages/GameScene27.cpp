#include "stages/GameScene27.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene27::init() { return initStage(27, kRoom); }

}  // namespace velmora
