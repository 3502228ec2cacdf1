/*
 * Keeps a body's settings on the component and passes calls on to the physics world that holds the
 * body. The world is looked up from the handle on each call, so outside a world a setting is just
 * stored, while a force is dropped. Velocities have two homes: the world's state when GetBodyState
 * succeeds, otherwise the fields here, which JoinPhysicsWorld hands over as the starting values.
 * Setters clamp and store before they notify, because BodySettingsChanged is given the handle and
 * no values.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
// Non-finite input would poison the whole simulation; it is refused with a warning.
bool Usable(const glm::vec3& v, const char* what) {
    // One bad component refuses the whole vector, and callers return on false with nothing
    // changed. `what` ends the log line, as in "ignored a non-finite velocity".
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Log::Warning(std::string("Rigidbody: ignored a non-finite ") + what);
    return false;
}
}  // namespace

PhysicsWorld* Rigidbody::World() const { return PhysicsWorld::Of(body); }

bool Rigidbody::InPhysicsWorld() const { return World() != nullptr; }

void Rigidbody::JoinPhysicsWorld(PhysicsWorld& w) {
    // Without the check a second call would create another body and overwrite the handle of the
    // first.
    if (!InPhysicsWorld()) body = w.CreateBody(this, velocity, angularVelocity);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) JoinPhysicsWorld(*w);
}

void Rigidbody::OnDisable() {
    // The body is destroyed before the handle is cleared, since the handle is what finds the
    // world.
    if (PhysicsWorld* w = World()) w->DestroyBody(body);
    body = {};
    // A re-enabled body starts at rest.
    velocity = angularVelocity = glm::vec3(0);
}

void Rigidbody::SettingsChanged() {
    if (PhysicsWorld* w = World()) w->BodySettingsChanged(body);
}

void Rigidbody::SetMass(float m) {
    // A mass of 0 or less becomes 1e-6, so its inverse stays finite.
    mass = std::max(m, 1e-6f);
    SettingsChanged();
}
void Rigidbody::SetDrag(float d) {
    drag = std::max(d, 0.f);
    // Drag goes through its own call, which takes both values, so the unchanged angular drag is
    // sent along.
    if (PhysicsWorld* w = World()) w->SetBodyDrag(body, drag, angularDrag);
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag = std::max(d, 0.f);
    if (PhysicsWorld* w = World()) w->SetBodyDrag(body, drag, angularDrag);
}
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
void Rigidbody::SetSleepThreshold(float speed) {
    sleepThreshold = std::max(speed, 0.f);
    SettingsChanged();
}
void Rigidbody::SetSleepDelay(float seconds) {
    // Held to 0..2 seconds: 5 is stored as 2, and -1 as 0.
    sleepDelay = std::clamp(seconds, 0.f, DEFAULT_SLEEP_DELAY);
    SettingsChanged();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    // PlaceBody receives no pose, so the transform must hold the new one before the call.
    transform()->SetPositionAndRotation(position, transform()->Rotation());
    if (PhysicsWorld* w = World()) w->PlaceBody(body);
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    transform()->SetPositionAndRotation(transform()->Position(), rotation);
    if (PhysicsWorld* w = World()) w->PlaceBody(body);
}

glm::vec3 Rigidbody::Velocity() const {
    BodyState s;
    PhysicsWorld* w = World();
    // A world alone is not enough: when it has no state for the body, the stored value is
    // returned.
    return w && w->GetBodyState(body, s) ? s.velocity : velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!Usable(v, "velocity")) return;
    BodyState s;
    PhysicsWorld* w = World();
    // The same test as in Velocity(), so a value is written where the getter will look for it.
    if (w && w->GetBodyState(body, s))
        w->SetBodyVelocity(body, v);
    else
        velocity = v;
}

glm::vec3 Rigidbody::AngularVelocity() const {
    BodyState s;
    PhysicsWorld* w = World();
    return w && w->GetBodyState(body, s) ? s.angularVelocity : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& av) {
    if (!Usable(av, "angular velocity")) return;
    BodyState s;
    PhysicsWorld* w = World();
    if (w && w->GetBodyState(body, s))
        w->SetBodyAngularVelocity(body, av);
    else
        angularVelocity = av;
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    glm::vec3 v;
    PhysicsWorld* w = World();
    // The fallback is the stored linear velocity, the same for every point.
    return w && w->GetBodyPointVelocity(body, worldPoint, v) ? v : velocity;
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    BodyState s;
    PhysicsWorld* w = World();
    return w && w->GetBodyState(body, s) ? s.centerOfMass : transform()->Position();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Usable(force, "force")) return;
    if (PhysicsWorld* w = World()) w->AddBodyForce(body, force, mode);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    // Turned from local to world axes here; AddForce then checks the turned vector.
    AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!Usable(force, "force") || !Usable(position, "force position")) return;
    if (PhysicsWorld* w = World()) w->AddBodyForceAtPosition(body, force, position, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!Usable(torque, "torque")) return;
    if (PhysicsWorld* w = World()) w->AddBodyTorque(body, torque, mode);
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Only a bad position is logged; a non-finite strength, radius or modifier returns silently.
    if (!Usable(position, "explosion centre") || !std::isfinite(explosionForce) || !std::isfinite(radius) ||
        !std::isfinite(upwardsModifier))
        return;
    if (PhysicsWorld* w = World()) w->AddBodyExplosionForce(body, explosionForce, position, radius, upwardsModifier, mode);
}

bool Rigidbody::IsSleeping() const {
    BodyState s;
    PhysicsWorld* w = World();
    // Reads false when there is no world or no state.
    return w && w->GetBodyState(body, s) && s.sleeping;
}

void Rigidbody::Sleep() {
    if (PhysicsWorld* w = World()) w->SleepBody(body);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* w = World()) w->WakeBody(body);
}

}  // namespace engine
