#pragma once
// A place and a turn in the world or in another frame, scale left out.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

}  // namespace engine
