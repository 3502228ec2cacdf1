#pragma once
// A rigid-body simulation seen through plain descriptions and handles, knowing nothing of scenes or
// components: PhysicsWorld binds the scene to one. Calls on a stale handle do nothing and answer
// false. The Bullet back-end is made by CreateBullet; NullPhysicsBackend simulates nothing.
#include "engine/physics/BodyDescription.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/JointDescription.h"
#include "engine/physics/LayerCollisionTable.h"
#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Pose.h"
#include "engine/physics/ShapeDescription.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A body's motion as the simulation has it.
struct BodyState {
    glm::vec3 velocity{0};
    glm::vec3 angularVelocity{0};  // radians per second, world axes
    glm::vec3 centerOfMass{0};     // world position
    bool kinematic = false;
    bool sleeping = false;
};

// A shape of a body and its world pose, as the body is built.
struct PlacedShape {
    ShapeId shape;
    Pose pose;
};

// A pair that began or stopped touching in the last step. `a` has the lower order.
struct ContactChange {
    ShapeId a, b;
    bool began = true;
    bool trigger = false;
    // Velocities of the shapes' bodies before the step resolved the contact (zero for a static one).
    glm::vec3 velocityA{0}, velocityB{0};
    // The points of a pair that began colliding, in Contacts().
    size_t firstContact = 0, contactCount = 0;
};

struct ShapeContact {
    glm::vec3 point{0};
    glm::vec3 normalOnA{0};  // points from b toward a
    float separation = 0;    // negative when the shapes overlap
};

struct ShapeHit {
    ShapeId shape;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

enum class MoveResult {
    Moved,    // went there
    Stopped,  // stopped at the first new obstacle on the way, at `reached`
    Refused,  // not a finite place: stays at `reached`
};

class IPhysicsBackend {
public:
    // The most contact points a touching pair has at once.
    static constexpr size_t MAX_PAIR_CONTACTS = 4;

    static std::unique_ptr<IPhysicsBackend> CreateBullet(const PhysicsSettings& settings);
    virtual ~IPhysicsBackend() = default;

    // Shapes: static at `pose` (world) without a body, else a part (or a trigger following) of `body`
    // that takes its place when the body is next built.
    virtual ShapeId CreateShape(const ShapeDescription& d, BodyId body, const Pose& pose) = 0;
    virtual void DestroyShape(ShapeId id) = 0;
    virtual void SetShapeMaterial(ShapeId id, float friction, float bounciness) = 0;
    virtual void SetShapeLayer(ShapeId id, int layer) = 0;
    // Moves a static shape; false (and it stays) for a place that is not finite.
    virtual bool MoveStaticShape(ShapeId id, const Pose& pose) = 0;
    virtual bool GetShapeBounds(ShapeId id, glm::vec3& min, glm::vec3& max) const = 0;

    // Bodies join the simulation when built: at the object pose `pose`, made of `parts` (solid shapes,
    // in that order) and followed by `triggers`. Building again (parts changed) keeps the motion.
    virtual BodyId CreateBody(const BodyDescription& d) = 0;
    virtual void BuildBody(BodyId id, const Pose& pose, std::span<const PlacedShape> parts,
                           std::span<const PlacedShape> triggers) = 0;
    // Its shapes leave the simulation with it; destroy them after.
    virtual void DestroyBody(BodyId id) = 0;
    virtual void SetBodySettings(BodyId id, const BodyDescription& d) = 0;
    virtual void SetBodyDrag(BodyId id, float drag, float angularDrag) = 0;
    virtual bool GetBodyState(BodyId id, BodyState& out) const = 0;
    virtual bool GetBodyPointVelocity(BodyId id, const glm::vec3& worldPoint, glm::vec3& out) const = 0;
    // The object pose of a built body; false for a kinematic one, or (unless `evenResting`) one that
    // neither moved in the last step nor is awake.
    virtual bool ReadBodyPose(BodyId id, bool evenResting, Pose& out) const = 0;
    // Puts the body at an object pose at once.
    virtual void PlaceBody(BodyId id, const Pose& pose) = 0;
    // Moves the body to an object pose, sweeping the way there (a kinematic body takes its velocity
    // from the move). Between steps only, before the next Step.
    virtual MoveResult MoveBody(BodyId id, const Pose& pose, Pose& reached) = 0;
    virtual void SetBodyVelocity(BodyId id, const glm::vec3& v) = 0;
    virtual void SetBodyAngularVelocity(BodyId id, const glm::vec3& w) = 0;
    virtual void AddBodyForce(BodyId id, const glm::vec3& force, ForceMode mode) = 0;
    virtual void AddBodyForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& position, ForceMode mode) = 0;
    virtual void AddBodyTorque(BodyId id, const glm::vec3& torque, ForceMode mode) = 0;
    // See Rigidbody::AddExplosionForce.
    virtual void AddBodyExplosionForce(BodyId id, float force, const glm::vec3& position, float radius,
                                       float upwardsModifier, ForceMode mode) = 0;
    virtual void SleepBody(BodyId id) = 0;
    virtual void WakeBody(BodyId id) = 0;

    // Joints keep the place they were created in, which is the order they are solved in. A joint is
    // built once both its bodies are; building a body again takes its joints apart, to be built again.
    virtual JointId CreateJoint() = 0;
    // False while a body is not built. `frames` gets the frames the joint was built with.
    virtual bool BuildJoint(JointId id, const JointDescription& d, JointFrames& frames) = 0;
    virtual bool IsJointBuilt(JointId id) const = 0;
    virtual void UnbuildJoint(JointId id) = 0;
    virtual void DestroyJoint(JointId id) = 0;
    // False when the joint has no drive (yet).
    virtual bool SetJointTarget(JointId id, const glm::quat& targetRotation) = 0;
    // Whether something was taken apart that asks for building again.
    virtual bool NeedsBuild() const = 0;
    // Lets go of what the last builds replaced.
    virtual void FinishBuild() = 0;

    // One step of dt; then Changes() lists the pairs that began or stopped touching in it.
    virtual void Step(float dt) = 0;
    virtual const std::vector<ContactChange>& Changes() const = 0;
    virtual const std::vector<ShapeContact>& Contacts() const = 0;

    virtual glm::vec3 Gravity() const = 0;
    virtual void SetGravity(const glm::vec3& g) = 0;
    virtual const LayerCollisionTable& Layers() const = 0;
    virtual void SetLayerCollision(int a, int b, bool collide) = 0;
    // Hits along `direction`, nearest first; only the nearest unless `all`. `out` is cleared first.
    virtual void Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                         bool hitTriggers, bool all, std::vector<ShapeHit>& out) = 0;
};

}  // namespace engine
