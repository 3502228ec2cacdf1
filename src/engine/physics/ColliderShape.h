#pragma once
// A collider's geometry in its object's frame, before the object's scale is applied.
#include <glm/vec3.hpp>

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 center{0};
    glm::vec3 size{1};    // box: full extents
    float radius = 0.5f;  // sphere and capsule
    float height = 2;     // capsule: end to end, caps included
    int direction = 1;    // capsule axis: 0 = x, 1 = y, 2 = z
};

}  // namespace engine
