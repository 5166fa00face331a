#include "stages/GameScene18.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene18::init() { return initStage(18, kRoom); }

}  // namespace velmora
