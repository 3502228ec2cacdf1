/*
 * Puts a rigidbody into the current world while it is enabled and passes settings, velocities and
 * forces to its Box2D body. Settings are stored here first and then pushed, so they can be edited
 * with or without a world. Velocities are held by the live body if there is one and otherwise by
 * the fields here, which AddBody hands over. Forces need a live body and are dropped without one.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Physics2DWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float DEG = 3.14159265358979f / 180.f;
b2Vec2 ToB2(const glm::vec2& v) { return {v.x, v.y}; }
// Non-finite input would poison the simulation; it is ignored.
bool Usable(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void Rigidbody2D::OnEnable() {
    world = Physics2DWorld::Current();
    if (world) world->Impl().AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (world) world->Impl().RemoveBody(this);
    world = nullptr;
}

// Null before AddBody has run and again after RemoveBody.
Body2DProxy* Rigidbody2D::LiveBody() const { return proxy; }

void Rigidbody2D::SettingsChanged() {
    if (world) world->Impl().BodySettingsChanged(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    SettingsChanged();
}
void Rigidbody2D::SetMass(float m) {
    // Zero and negative masses become 1e-6, since a dynamic body needs a positive mass.
    mass = std::max(m, 1e-6f);
    SettingsChanged();
}
void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    SettingsChanged();
}
void Rigidbody2D::SetDrag(float d) {
    // Negative damping would speed the body up, so it is cut to zero.
    drag = std::max(d, 0.f);
    SettingsChanged();
}
void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag = std::max(d, 0.f);
    SettingsChanged();
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    SettingsChanged();
}

glm::vec2 Rigidbody2D::Position() const {
    // The live position is Box2D's, so a transform moved by game code shows up here after the next
    // step.
    if (Body2DProxy* b = LiveBody()) return {b->body->GetPosition().x, b->body->GetPosition().y};
    glm::vec3 p = transform()->Position();
    return {p.x, p.y};
}

glm::vec2 Rigidbody2D::Velocity() const {
    Body2DProxy* b = LiveBody();
    return b ? glm::vec2(b->body->GetLinearVelocity().x, b->body->GetLinearVelocity().y) : velocity;
}

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
    if (!Usable(v)) return;
    if (Body2DProxy* b = LiveBody())
        b->body->SetLinearVelocity(ToB2(v));
    else
        velocity = v;
}

float Rigidbody2D::AngularVelocity() const {
    Body2DProxy* b = LiveBody();
    // Box2D works in radians per second: a spin of pi is reported as 180.
    return b ? b->body->GetAngularVelocity() / DEG : angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    if (Body2DProxy* b = LiveBody())
        b->body->SetAngularVelocity(degreesPerSecond * DEG);
    else
        angularVelocity = degreesPerSecond;
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    if (!Usable(force)) return;
    Body2DProxy* b = LiveBody();
    if (!b) return;
    // A force acts during the next step, an impulse at once. With mass 2, an impulse of 6 adds 3
    // to the speed, while a force of 6 over a step of 0.02 adds 0.06. The true argument wakes a
    // sleeping body.
    if (mode == ForceMode2D::Force)
        b->body->ApplyForceToCenter(ToB2(force), true);
    else
        b->body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

// The position is in world space; a push that misses the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& position, ForceMode2D mode) {
    if (!Usable(force) || !Usable(position)) return;
    Body2DProxy* b = LiveBody();
    if (!b) return;
    if (mode == ForceMode2D::Force)
        b->body->ApplyForce(ToB2(force), ToB2(position), true);
    else
        b->body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) return;
    Body2DProxy* b = LiveBody();
    if (!b) return;
    if (mode == ForceMode2D::Force)
        b->body->ApplyTorque(torque, true);
    else
        b->body->ApplyAngularImpulse(torque, true);
}

bool Rigidbody2D::IsAwake() const {
    Body2DProxy* b = LiveBody();
    return b && b->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (Body2DProxy* b = LiveBody()) b->body->SetAwake(true);
}

}  // namespace engine
