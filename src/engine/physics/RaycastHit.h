#pragma once
// One hit of a ray cast.
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    // nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    // The body's transform, or the collider's when it has no body.
    Transform* transform = nullptr;
};

}  // namespace engine
