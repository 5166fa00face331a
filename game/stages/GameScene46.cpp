#include "stages/GameScene46.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene46::init() { return initStage(46, kRoom); }

}  // namespace velmora
