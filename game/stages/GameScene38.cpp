#include "stages/GameScene38.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene38::init() { return initStage(38, kRoom); }

}  // namespace velmora
