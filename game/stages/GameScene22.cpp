#include "stages/GameScene22.h"

namespace velmora {

namespace {
constexpr Piece kRoom[] = {kBackdrop, kClosedDoorLeft, kOpenDoor};
}  // namespace

bool GameScene22::init() { return initStage(22, kRoom); }

}  // namespace velmora
