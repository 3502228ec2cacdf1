#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
// Non-finite input would poison the whole simulation; it is refused with a warning.
bool Usable(const glm::vec3& v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Log::Warning(std::string("Rigidbody: ignored a non-finite ") + what);
    return false;
}

btVector3 Clamped(const btVector3& w, float cap) {
    btScalar s2 = w.length2();
    return s2 > cap * cap ? w * (cap / btSqrt(s2)) : w;
}
}  // namespace

void Rigidbody::OnEnable() {
    world = PhysicsWorld::Current();
    if (world) world->Impl().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world) world->Impl().RemoveBody(this);
    world = nullptr;
}

BodyProxy* Rigidbody::LiveBody() const { return world ? world->Impl().LiveBody(const_cast<Rigidbody*>(this)) : nullptr; }

void Rigidbody::SettingsChanged() {
    if (world) world->Impl().BodySettingsChanged(this);
}

void Rigidbody::SetMass(float m) {
    mass = std::max(m, 1e-6f);
    SettingsChanged();
}
void Rigidbody::SetDrag(float d) { drag = std::max(d, 0.f); }
void Rigidbody::SetAngularDrag(float d) { angularDrag = std::max(d, 0.f); }
void Rigidbody::SetUseGravity(bool use) {
    useGravity = use;
    SettingsChanged();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic = kinematic;
    SettingsChanged();
}
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity = std::max(radiansPerSecond, 0.f);
    SettingsChanged();
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints = c;
    SettingsChanged();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    if (world)
        world->Impl().Teleport(this, position, transform()->Rotation());
    else
        transform()->SetPosition(position);
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    if (world)
        world->Impl().Teleport(this, transform()->Position(), rotation);
    else
        transform()->SetRotation(rotation);
}

glm::vec3 Rigidbody::Velocity() const {
    BodyProxy* b = LiveBody();
    return b ? ToGlm(b->body->getLinearVelocity()) : velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!Usable(v, "velocity")) return;
    BodyProxy* b = LiveBody();
    if (!b) {
        velocity = v;
        return;
    }
    if (b->IsKinematic()) return;
    b->body->setLinearVelocity(ToBt(v) * b->body->getLinearFactor());
    if (v != glm::vec3(0)) b->body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    BodyProxy* b = LiveBody();
    return b ? ToGlm(b->body->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!Usable(w, "angular velocity")) return;
    BodyProxy* b = LiveBody();
    if (!b) {
        angularVelocity = w;
        return;
    }
    if (b->IsKinematic()) return;
    b->body->setAngularVelocity(Clamped(ToBt(w) * b->body->getAngularFactor(), maxAngularVelocity));
    if (w != glm::vec3(0)) b->body->activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    BodyProxy* b = LiveBody();
    if (!b) return velocity;
    const btRigidBody& body = *b->body;
    return ToGlm(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    BodyProxy* b = LiveBody();
    return b ? ToGlm(b->body->getCenterOfMassPosition()) : transform()->Position();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Usable(force, "force")) return;
    BodyProxy* b = LiveBody();
    if (!b || b->IsKinematic()) return;
    btRigidBody& body = *b->body;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        case ForceMode::Acceleration: body.applyCentralForce(f * mass); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(f * mass); break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!Usable(force, "force") || !Usable(position, "force position")) return;
    BodyProxy* b = LiveBody();
    if (!b || b->IsKinematic()) return;
    btRigidBody& body = *b->body;
    btVector3 f = ToBt(force);
    btVector3 arm = ToBt(position) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * mass, arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: body.applyImpulse(f * mass, arm); break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!Usable(torque, "torque")) return;
    BodyProxy* b = LiveBody();
    if (!b || b->IsKinematic()) return;
    btRigidBody& body = *b->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        // Angular acceleration needs the step length: it is applied when the step starts.
        case ForceMode::Acceleration: b->pendingAngularAcceleration += t; break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(Clamped(body.getAngularVelocity() + t * body.getAngularFactor(), maxAngularVelocity));
            break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!Usable(position, "explosion centre") || !std::isfinite(explosionForce) || !std::isfinite(radius) ||
        !std::isfinite(upwardsModifier))
        return;
    BodyProxy* b = LiveBody();
    if (!b || b->IsKinematic()) return;
    const btRigidBody& body = *b->body;
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(body.getCenterOfMassTransform(), lo, hi);
    btVector3 centre = ToBt(position);
    btVector3 closest(std::clamp(centre.x(), lo.x(), hi.x()), std::clamp(centre.y(), lo.y(), hi.y()),
                      std::clamp(centre.z(), lo.z(), hi.z()));
    float distance = (closest - centre).length();
    if (radius > 0 && distance > radius) return;
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    btVector3 from = centre - btVector3(0, upwardsModifier, 0);
    btVector3 dir = body.getCenterOfMassPosition() - from;
    dir = dir.fuzzyZero() ? btVector3(0, 1, 0) : dir.normalized();
    AddForce(ToGlm(dir * (explosionForce * falloff)), mode);
}

bool Rigidbody::IsSleeping() const {
    BodyProxy* b = LiveBody();
    return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    BodyProxy* b = LiveBody();
    if (!b || b->IsKinematic()) return;
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (BodyProxy* b = LiveBody()) b->body->activate(true);
}

}  // namespace engine
