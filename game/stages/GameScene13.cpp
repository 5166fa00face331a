#include "stages/GameScene13.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene13::init() { return initStage(13, kRoom); }

}  // namespace velmora
