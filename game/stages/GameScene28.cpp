#include "stages/GameScene28.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene28::init() { return initStage(28, kRoom); }

}  // namespace velmora
