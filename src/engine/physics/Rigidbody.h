#pragma once
// A rigid body. Its colliders are the ones on its object and on descendants that have no body of
// their own. The body drives its object's transform after every physics step; setting the transform
// from game code moves the body (a kinematic body is swept along the way, so even a fast one
// reports the first thing it touches). Works once a PhysicsWorld has been added to the engine.
#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    static constexpr float DEFAULT_MAX_ANGULAR_VELOCITY = 7.f;
    static constexpr float DEFAULT_SLEEP_THRESHOLD = 0.1f;
    static constexpr float DEFAULT_SLEEP_DELAY = 2.f;

    float Mass() const { return mass; }
    void SetMass(float m);
    // Linear and angular drag: the velocity loses drag × step of itself every step.
    float Drag() const { return drag; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float d);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool use);
    // A kinematic body ignores forces and moves only where its transform is set.
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool kinematic);
    // Cap on the angular speed, radians per second.
    float MaxAngularVelocity() const { return maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    RigidbodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints c);
    // The body sleeps once its speed (m/s) and spin (rad/s) have stayed below the threshold for the
    // delay (seconds, at most the default); debris that settles quickly is let sleep sooner.
    float SleepThreshold() const { return sleepThreshold; }
    void SetSleepThreshold(float speed);
    float SleepDelay() const { return sleepDelay; }
    void SetSleepDelay(float seconds);

    // Puts the body (and its transform) there at once, without sweeping the way there; setting the
    // transform instead moves it with a sweep at the next step.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    // Radians per second, world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    // Velocity of the body at a world point.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
    glm::vec3 WorldCenterOfMass() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Force in the object's local axes.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Radial push away from `position`, fading linearly to nothing at `radius` (full strength
    // everywhere when radius is 0). The direction is taken from a centre lowered by
    // `upwardsModifier`, which lifts bodies beside the blast. Measured from the closest point of the
    // body's bounds; applied at its centre of mass.
    void AddExplosionForce(float explosionForce, const glm::vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The body's handle in its world; null while the component is in none.
    BodyId Handle() const { return body; }
    // Whether the body is in a live world.
    bool InPhysicsWorld() const;
    // Joins `w` unless already in a world (the world calls it for bodies enabled before it came).
    void JoinPhysicsWorld(PhysicsWorld& w);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterPhysicsComponents();
    PhysicsWorld* World() const;
    void SettingsChanged();

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    float maxAngularVelocity = DEFAULT_MAX_ANGULAR_VELOCITY;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float sleepThreshold = DEFAULT_SLEEP_THRESHOLD;
    float sleepDelay = DEFAULT_SLEEP_DELAY;

    // Held while the body is not in a world; applied when it enters one.
    glm::vec3 velocity{0};
    glm::vec3 angularVelocity{0};

    BodyId body;
};

}  // namespace engine
