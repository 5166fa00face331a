#include "stages/GameScene26.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene26::init() { return initStage(26, kRoom); }

}  // namespace velmora
