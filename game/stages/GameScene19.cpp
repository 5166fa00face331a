#include "stages/GameScene19.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene19::init() { return initStage(19, kRoom); }

}  // namespace velmora
