#include "stages/GameScene35.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene35::init() { return initStage(35, kRoom); }

}  // namespace velmora
