#pragma once
// A 2D body on the x-y plane. It writes its position (x, y) and its turn about z to its object's
// transform after every physics step; setting the transform from game code moves it there.
#include "engine/core/Component.h"
#include "engine/physics2d/ForceMode2D.h"

#include <glm/vec2.hpp>

namespace engine {

class Physics2DWorld;
class Physics2DWorldImpl;
class Body2DProxy;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D type);
    float Mass() const { return mass; }
    void SetMass(float m);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    float Drag() const { return drag; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float d);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool freeze);

    glm::vec2 Position() const;
    glm::vec2 Velocity() const;
    void SetVelocity(const glm::vec2& v);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const glm::vec2& force, const glm::vec2& position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorldImpl;
    friend void RegisterPhysics2DComponents();
    Body2DProxy* LiveBody() const;
    void SettingsChanged();

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    glm::vec2 velocity{0};  // held while not in a world
    float angularVelocity = 0;

    Physics2DWorld* world = nullptr;
    Body2DProxy* proxy = nullptr;
};

}  // namespace engine
