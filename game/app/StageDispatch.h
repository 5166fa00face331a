// The stage dispatch table: a scene factory per number, 1 to 50 the stages and
// 51 the ending.
#pragma once

#include <memory>

#include "engine/Scene.h"

namespace velmora {

class Services;

inline constexpr int kStageCount = 50;
inline constexpr int kEndingNumber = 51;

// A new scene for that number, or nullptr outside 1 to 51.
std::unique_ptr<engine::Scene> makeStageScene(const Services& services, int number);

}  // namespace velmora
