#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::OnEnable() {
    world = PhysicsWorld::Current();
    if (world) world->Impl().AddCollider(this);
}

void Collider::OnDisable() {
    if (world) world->Impl().RemoveCollider(this);
    world = nullptr;
}

void Collider::GeometryChanged() {
    if (world) world->Impl().ColliderGeometryChanged(this);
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
    if (world) world->Impl().ColliderMaterialChanged(this);
}

void Collider::SetBounciness(float b) {
    bounciness = b;
    if (world) world->Impl().ColliderMaterialChanged(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!world) return nullptr;
    world->Impl().Flush();
    return proxy && proxy->body ? proxy->body->rigidbody : nullptr;
}

bool Collider::GetWorldBounds(glm::vec3& min, glm::vec3& max) const {
    if (!world) return false;
    world->Impl().Flush();
    if (!proxy || !proxy->shape) return false;
    btVector3 lo, hi;
    proxy->shape->getAabb(PhysicsQueries::ColliderPose(*proxy), lo, hi);
    min = {lo.x(), lo.y(), lo.z()};
    max = {hi.x(), hi.y(), hi.z()};
    return true;
}

}  // namespace engine
