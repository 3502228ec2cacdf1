// What components ask of their body: its motion, forces and sleep.
#include "engine/core/Log.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletPhysicsBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Shortens w to length cap and keeps its direction. Comparing squares skips the root for slow
// spins, and a zero w never reaches the division. With w = (0, 10, 0) and cap 7, 100 > 49, so w is
// scaled by 0.7 to (0, 7, 0).
btVector3 Clamped(const btVector3& w, float cap) {
    btScalar s2 = w.length2();
    return s2 > cap * cap ? w * (cap / btSqrt(s2)) : w;
}
}  // namespace

// False, with out untouched, when LiveBody finds no body in the world.
bool BulletPhysicsBackend::GetBodyState(BodyId id, BodyState& out) const {
    BodyProxy* b = LiveBody(id);
    if (!b) return false;
    const btRigidBody& body = *b->body;
    out.velocity = ToGlm(body.getLinearVelocity());
    out.angularVelocity = ToGlm(body.getAngularVelocity());
    out.centerOfMass = ToGlm(body.getCenterOfMassPosition());
    out.kinematic = b->IsKinematic();
    // A body that Bullet has only marked as wanting to sleep still counts as awake.
    out.sleeping = body.getActivationState() == ISLAND_SLEEPING;
    return true;
}

bool BulletPhysicsBackend::GetBodyPointVelocity(BodyId id, const glm::vec3& point, glm::vec3& out) const {
    BodyProxy* b = LiveBody(id);
    if (!b) return false;
    const btRigidBody& body = *b->body;
    // Bullet wants the offset from the centre of mass in world axes and returns v + w x r. A spin
    // of (0, 0, 2) at offset (3, 0, 0) adds (0, 6, 0).
    out = ToGlm(body.getVelocityInLocalPoint(ToBt(point) - body.getCenterOfMassPosition()));
    return true;
}

void BulletPhysicsBackend::SetBodyVelocity(BodyId id, const glm::vec3& v) {
    BodyProxy* b = LiveBody(id);
    if (!b || b->IsKinematic()) return;
    // The linear factor drops the axes on which the body may not move.
    b->body->setLinearVelocity(ToBt(v) * b->body->getLinearFactor());
    // Setting zero must not wake a resting body. The argument itself is tested, so a velocity
    // along a blocked axis still wakes it.
    if (v != glm::vec3(0)) b->body->activate(true);
}

void BulletPhysicsBackend::SetBodyAngularVelocity(BodyId id, const glm::vec3& w) {
    BodyProxy* b = LiveBody(id);
    if (!b || b->IsKinematic()) return;
    b->body->setAngularVelocity(Clamped(ToBt(w) * b->body->getAngularFactor(), b->settings.maxAngularVelocity));
    if (w != glm::vec3(0)) b->body->activate(true);
}

// Forces gather in Bullet until the step uses them, while impulses change the velocity at once.
// The two modes that ignore mass multiply by it to cancel Bullet's inverse mass: at mass 2, a
// velocity change of 3 becomes an impulse of 6, which Bullet turns back into 3.
void BulletPhysicsBackend::AddBodyForce(BodyId id, const glm::vec3& force, ForceMode mode) {
    BodyProxy* b = LiveBody(id);
    if (!b || b->IsKinematic()) return;
    btRigidBody& body = *b->body;
    btVector3 f = ToBt(force);
    float mass = b->settings.mass;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        case ForceMode::Acceleration: body.applyCentralForce(f * mass); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(f * mass); break;
    }
    body.activate(true);
}

void BulletPhysicsBackend::AddBodyForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& position,
                                              ForceMode mode) {
    BodyProxy* b = LiveBody(id);
    if (!b || b->IsKinematic()) return;
    btRigidBody& body = *b->body;
    btVector3 f = ToBt(force);
    // Bullet takes the arm from the centre of mass in world axes, and the part of the force across
    // it turns the body.
    btVector3 arm = ToBt(position) - body.getCenterOfMassPosition();
    float mass = b->settings.mass;
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * mass, arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: body.applyImpulse(f * mass, arm); break;
    }
    body.activate(true);
}

void BulletPhysicsBackend::AddBodyTorque(BodyId id, const glm::vec3& torque, ForceMode mode) {
    BodyProxy* b = LiveBody(id);
    if (!b || b->IsKinematic()) return;
    btRigidBody& body = *b->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        // Angular acceleration needs the step length: it is applied when the step starts.
        case ForceMode::Acceleration: b->pendingAngularAcceleration += t; break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        // Added straight to the spin, with no inertia involved, so the speed limit has to be
        // applied here.
        case ForceMode::VelocityChange:
            body.setAngularVelocity(Clamped(body.getAngularVelocity() + t * body.getAngularFactor(),
                                            b->settings.maxAngularVelocity));
            break;
    }
    body.activate(true);
}

void BulletPhysicsBackend::AddBodyExplosionForce(BodyId id, float explosionForce, const glm::vec3& position, float radius,
                                             float upwardsModifier, ForceMode mode) {
    BodyProxy* b = LiveBody(id);
    if (!b || b->IsKinematic()) return;
    const btRigidBody& body = *b->body;
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(body.getCenterOfMassTransform(), lo, hi);
    btVector3 centre = ToBt(position);
    // Distance is measured to the nearest point of the body's world box, so a blast inside the box
    // has distance 0 and full strength.
    btVector3 closest(std::clamp(centre.x(), lo.x(), hi.x()), std::clamp(centre.y(), lo.y(), hi.y()),
                      std::clamp(centre.z(), lo.z(), hi.z()));
    float distance = (closest - centre).length();
    if (radius > 0 && distance > radius) return;
    // Linear falloff: radius 10 and distance 4 leave 0.6 of the force. A radius of 0 or less means
    // no limit and no falloff.
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    // Lowering only the apparent origin tilts the push upwards; the falloff above still uses the
    // real centre.
    btVector3 from = centre - btVector3(0, upwardsModifier, 0);
    btVector3 dir = body.getCenterOfMassPosition() - from;
    // With the origin at the centre of mass there is no direction to normalise, so the push goes
    // straight up.
    dir = dir.fuzzyZero() ? btVector3(0, 1, 0) : dir.normalized();
    glm::vec3 force = ToGlm(dir * (explosionForce * falloff));
    // A NaN distance passes the radius test above, so bad input is stopped here before it reaches
    // the body's velocity.
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) {
        Log::Warning("Rigidbody: ignored a non-finite force");
        return;
    }
    AddBodyForce(id, force, mode);
}

void BulletPhysicsBackend::SleepBody(BodyId id) {
    BodyProxy* b = LiveBody(id);
    if (!b || b->IsKinematic()) return;
    // Speeds are cleared first, so the body does not resume its old motion when something wakes
    // it.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void BulletPhysicsBackend::WakeBody(BodyId id) {
    // Kinematic bodies are let through here; Bullet activates those only when forced, hence the
    // true.
    if (BodyProxy* b = LiveBody(id)) b->body->activate(true);
}

}  // namespace engine
