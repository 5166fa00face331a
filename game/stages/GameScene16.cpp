#include "stages/GameScene16.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene16::init() { return initStage(16, kRoom); }

}  // namespace velmora
