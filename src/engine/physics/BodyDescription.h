#pragma once
// What a physics back-end needs to know of a rigid body besides its shapes.
#include "engine/physics/RigidbodyConstraints.h"

#include <glm/vec3.hpp>

namespace engine {

struct BodyDescription {
    float mass = 1;
    // The velocity loses drag × step of itself every step.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool kinematic = false;
    float maxAngularVelocity = 7;  // radians per second
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // The body sleeps once its speed (m/s) and spin (rad/s) have both stayed below sleepThreshold
    // for sleepDelay seconds (at most Bullet's own delay, 2 s).
    float sleepThreshold = 0.1f;
    float sleepDelay = 2;
    // Taken when the body is first built.
    glm::vec3 velocity{0};
    glm::vec3 angularVelocity{0};
};

}  // namespace engine
