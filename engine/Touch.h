// A finger. The id stays the same while the finger is down; locations are in
// design points.
#pragma once

#include <vector>

#include "Geometry.h"

namespace engine {

class Touch {
public:
    Touch(int id, Vec2 location) : m_id(id), m_location(location) {}
    int id() const { return m_id; }
    Vec2 location() const { return m_location; }

private:
    int m_id;
    Vec2 m_location;
};

using TouchSet = std::vector<Touch>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Device attitude in g: face up reads z near -1, portrait upright y near -1,
// right edge lower x > 0.
struct Acceleration {
    double x = 0, y = 0, z = -1;
};

}  // namespace engine
