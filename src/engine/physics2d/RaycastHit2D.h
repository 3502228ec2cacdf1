#pragma once
// One hit of a 2D query; empty (no collider) when nothing was hit.
#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    glm::vec2 point{0};
    glm::vec2 normal{0};
    float distance = 0;
    float fraction = 0;
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
