// A finger. The id stays the same while the finger is down; locations are in
// design points.
#pragma once

#include <vector>

#include "Geometry.h"

namespace engine {

class Touch {
public:
    Touch(int id, Vec2 location, Vec2 previous, Vec2 start)
        : m_id(id), m_location(location), m_previous(previous), m_start(start) {}
    int id() const { return m_id; }
    Vec2 location() const { return m_location; }
    Vec2 previousLocation() const { return m_previous; }
    Vec2 startLocation() const { return m_start; }

private:
    int m_id;
    Vec2 m_location, m_previous, m_start;
};

using TouchSet = std::vector<Touch>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Device attitude in g: face up reads z near -1, portrait upright y near -1,
// right edge lower x > 0.
struct Acceleration {
    double x = 0, y = 0, z = -1;
};

}  // namespace engine
