#pragma once
// A contact report, as seen from one side of a touching pair.
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0};
    // Points from the other collider toward this one.
    glm::vec3 normal{0};
    // Negative when the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    // The other collider.
    Collider* collider = nullptr;
    // The other body; nullptr when the other collider is static.
    Rigidbody* rigidbody = nullptr;
    // The object of the other body, or of the other collider when it has no body.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Empty in exit reports.
    std::vector<ContactPoint> contacts;
    // Velocity of the other body minus this one's, as it was before the step resolved the contact.
    glm::vec3 relativeVelocity{0};
};

}  // namespace engine
