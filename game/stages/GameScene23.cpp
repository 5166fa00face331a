#include "stages/GameScene23.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene23::init() { return initStage(23, kRoom); }

}  // namespace velmora
