/*
 * Ties a collider to the current world while it is enabled and passes later edits on to it. The
 * world pointer is taken on enable and dropped on disable, while the proxy is set and cleared by
 * the world's implementation, so either can be null and is checked before use.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Physics2DWorldImpl.h"

namespace engine {

void Collider2D::OnEnable() {
    world = Physics2DWorld::Current();
    if (world) world->Impl().AddCollider(this);
}

void Collider2D::OnDisable() {
    if (world) world->Impl().RemoveCollider(this);
    world = nullptr;
}

void Collider2D::GeometryChanged() {
    if (world) world->Impl().ColliderChanged(this);
}

void Collider2D::SetOffset(const glm::vec2& o) {
    offset = o;
    GeometryChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger = trigger;
    GeometryChanged();
}

// Friction can be changed on the live fixture, so it skips the rebuild that a new offset or
// trigger flag causes.
void Collider2D::SetFriction(float f) {
    friction = f;
    if (proxy && proxy->fixture) proxy->fixture->SetFriction(f);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return proxy && proxy->body ? proxy->body->rigidbody : nullptr; }

glm::vec2 Collider2D::WorldCenter() const {
    if (proxy && world) return world->Impl().CenterOf(*proxy);
    glm::vec3 p = transform()->TransformPoint(glm::vec3(offset, 0));
    return {p.x, p.y};
}

bool Collider2D::OverlapPoint(const glm::vec2& point) const {
    return proxy && proxy->fixture && proxy->fixture->TestPoint(b2Vec2(point.x, point.y));
}

}  // namespace engine
