#pragma once
// Base of the 3D colliders. A collider with no Rigidbody on its object or an ancestor is static; one
// below a Rigidbody is a part of that body. A trigger reports enter and exit instead of colliding.
// Disabling a collider takes it out of the world and stops its reports. Colliders work once a
// PhysicsWorld has been added to the engine (found with Engine::Current().FindSystem<PhysicsWorld>()).
#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsHandles.h"

#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& c);
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool trigger);
    float Friction() const { return friction; }
    void SetFriction(float f);
    float Bounciness() const { return bounciness; }
    void SetBounciness(float b);

    // The body this collider is a part of; nullptr when static or not in a world.
    Rigidbody* AttachedRigidbody() const;
    // World-space bounding box; false when the collider is not in a world.
    bool GetWorldBounds(glm::vec3& min, glm::vec3& max) const;

    // Geometry in the object's frame (center included), for the physics back-end.
    virtual ColliderShape Shape() const = 0;

    // The collider's shape handle in its world; null while the component is in none.
    ShapeId Handle() const { return shape; }
    bool InPhysicsWorld() const;
    // Joins `w` unless already in a world (the world calls it for colliders enabled before it came).
    void JoinPhysicsWorld(PhysicsWorld& w);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after their geometry changed.
    void GeometryChanged();

private:
    friend void RegisterPhysicsComponents();
    PhysicsWorld* World() const;

    glm::vec3 center{0};
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0;

    ShapeId shape;
};

}  // namespace engine
