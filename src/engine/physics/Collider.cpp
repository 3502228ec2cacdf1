/*
 * Ties a collider to its physics world through the handle `shape`, which JoinPhysicsWorld obtains
 * and OnDisable gives up. The world is found from that handle on each call, so outside a world the
 * setters only store their values, which Shape and the getters supply later.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld* Collider::World() const { return PhysicsWorld::Of(shape); }

bool Collider::InPhysicsWorld() const { return World() != nullptr; }

void Collider::JoinPhysicsWorld(PhysicsWorld& w) {
    // Both OnEnable and a newly added world may call this; the check prevents a second shape.
    if (!InPhysicsWorld()) shape = w.CreateShape(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) JoinPhysicsWorld(*w);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = World()) w->DestroyShape(shape);
    // With the handle cleared, the next OnEnable can join again with a new shape.
    shape = {};
}

void Collider::GeometryChanged() {
    if (PhysicsWorld* w = World()) w->ShapeGeometryChanged(shape);
}

void Collider::SetCenter(const glm::vec3& c) {
    center = c;
    GeometryChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger) return;
    isTrigger = trigger;
    GeometryChanged();
}

void Collider::SetFriction(float f) {
    friction = f;
    // Friction and bounciness take the material path, apart from geometry changes.
    if (PhysicsWorld* w = World()) w->ShapeMaterialChanged(shape);
}

void Collider::SetBounciness(float b) {
    bounciness = b;
    if (PhysicsWorld* w = World()) w->ShapeMaterialChanged(shape);
}

Rigidbody* Collider::AttachedRigidbody() const {
    PhysicsWorld* w = World();
    return w ? w->ShapeBody(shape) : nullptr;
}

bool Collider::GetWorldBounds(glm::vec3& min, glm::vec3& max) const {
    PhysicsWorld* w = World();
    return w && w->GetShapeBounds(shape, min, max);
}

}  // namespace engine
