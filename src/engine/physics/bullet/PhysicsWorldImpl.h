#pragma once
// The Bullet side of PhysicsWorld: owns the Bullet world and the records of every enabled collider,
// body and joint, keeps them in step with the scene, and turns Bullet's manifolds into reports.
// Private to the physics back-end. Its work is spread by concern over:
//   PhysicsWorldImpl.cpp  registration by handle, the flush, settings, queries, counts
//   BodyBuilding.cpp      colliders to shapes, shapes to bodies, body settings
//   BodyMotion.cpp        what components ask of a body (velocity, forces, sleep)
//   Joints.cpp            joints to constraints
//   TransformSync.cpp     the step: pushing moved transforms in (with sweeps) and pulling bodies out
//   Reports.cpp           contact and trigger reports
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/EngineDynamicsWorld.h"
#include "engine/physics/bullet/JointProxy.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/HandlePool.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/bullet/PhysicsQueries.h"
#include "engine/physics/bullet/SortedPairCache.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Component;
class GameObject;
class JointBase;
class PhysicsWorld;
class Rigidbody;
struct BodyState;

class PhysicsWorldImpl {
public:
    static constexpr float SLEEP_LINEAR_SPEED = 0.1f;
    static constexpr float SLEEP_ANGULAR_SPEED = 0.1f;
    // How far a swept body is let into what it met, so the contact is found in the same step.
    static constexpr float SWEEP_CONTACT_DEPTH = 0.005f;

    PhysicsWorldImpl(PhysicsWorld& owner, uint32_t serial, const PhysicsSettings& settings);
    ~PhysicsWorldImpl();

    // Component registration; additions are built at the next flush, removals happen at once.
    ShapeId AddCollider(Collider* c);
    void RemoveCollider(ShapeId id);
    void ColliderGeometryChanged(ShapeId id);
    void ColliderMaterialChanged(ShapeId id);
    Rigidbody* ShapeBody(ShapeId id);
    bool GetShapeBounds(ShapeId id, glm::vec3& min, glm::vec3& max);
    BodyId AddBody(Rigidbody* rb, const glm::vec3& velocity, const glm::vec3& angularVelocity);
    void RemoveBody(BodyId id);
    void BodySettingsChanged(BodyId id);
    JointId AddJoint(JointBase* j);
    void RemoveJoint(JointId id);
    void JointLayoutChanged(JointId id);
    void JointDriveChanged(JointId id);

    // What components ask of their body; nothing happens for a stale handle.
    bool GetBodyState(BodyId id, BodyState& out);
    bool GetBodyPointVelocity(BodyId id, const glm::vec3& point, glm::vec3& out);
    // Puts a body where its transform is without sweeping there.
    void Teleport(BodyId id);
    void SetBodyVelocity(BodyId id, const glm::vec3& v);
    void SetBodyAngularVelocity(BodyId id, const glm::vec3& w);
    void AddBodyForce(BodyId id, const glm::vec3& force, ForceMode mode);
    void AddBodyForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& position, ForceMode mode);
    void AddBodyTorque(BodyId id, const glm::vec3& torque, ForceMode mode);
    void AddBodyExplosionForce(BodyId id, float force, const glm::vec3& position, float radius, float upwardsModifier,
                               ForceMode mode);
    void SleepBody(BodyId id);
    void WakeBody(BodyId id);

    // Builds whatever is waiting.
    void Flush();

    void Step(float dt);

    glm::vec3 Gravity() const { return settings.gravity; }
    void SetGravity(const glm::vec3& g);
    const LayerCollisionTable& Layers() const { return settings.layers; }
    void SetLayerCollision(int a, int b, bool collide);

    void Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
                 QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& out);

    int BodyCount() const { return static_cast<int>(bodies.size()); }
    bool IsEmpty() const { return bodies.empty() && colliders.empty() && joints.empty(); }
    int StaticColliderCount() const;
    int JointCount() const;
    uint64_t StateHash() const;
    float LastStep() const { return lastStep; }

private:
    struct Pending {
        enum class Kind { Body, Collider, Joint };
        Kind kind = Kind::Body;
        Component* component = nullptr;
        BodyId body;
        ShapeId shape;
        JointId joint;
        glm::vec3 velocity{0};  // a body's first velocities
        glm::vec3 angularVelocity{0};
    };
    struct Delivery {
        bool collision;
        bool enter;
        Collider* self;
        int32_t selfId;
        Collider* other;
        int32_t otherId;
        GameObject* receivers[2];
        int32_t receiverIds[2];
        int receiverCount;
        size_t collisionIndex;
    };

    void AdoptExisting();
    // The built body of `rb` in this world, flushing first; nullptr when it has none in the world.
    BodyProxy* LiveBody(BodyId id);
    // The record of a component of this world (nullptr when it has none here).
    BodyProxy* RecordOf(const Rigidbody* rb) const;
    ColliderProxy* RecordOf(const Collider* c) const;
    // Sets the drive targets of joints whose target changed.
    void UpdateDrives();
    BodyProxy* OwnerBodyOf(Collider* c) const;
    void ForgetPending(Component* c);
    void Resolve(ColliderProxy& c);
    void Unresolve(ColliderProxy& c);
    void AddOwnObject(ColliderProxy& c, const btTransform& pose);
    void RemoveOwnObject(ColliderProxy& c);
    void RebuildBody(BodyProxy& b);
    void ApplySettings(BodyProxy& b);
    void ApplyDamping(BodyProxy& b, float dt);
    void UpdateMasks(BodyProxy& b);
    void BuildJoint(JointProxy& j);
    void TeardownJoint(JointProxy& j);
    void TeardownJointsOf(const BodyProxy& b);
    void SortPullOrder();

    void SyncStructure();
    void PushBodies(float dt);
    void PlaceTriggers();
    void PullBodies();
    void Report();
    struct ReportBuffers;
    void AddDeliveries(const ContactTracker::Change& change, ReportBuffers& out);
    void FillContacts(const ContactTracker::Pair& pair, bool aSide, Collision& out) const;
    glm::vec3 VelocityOf(const ColliderProxy& c) const;

    PhysicsWorld& owner;
    PhysicsSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<SortedPairCache> pairCache;  // the broadphase's, which does not own it
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<EngineDynamicsWorld> world;
    CollisionFilter filter;
    ContactTracker contacts;
    std::unique_ptr<PhysicsQueries> queries;

    HandlePool<ColliderProxy, ShapeId> shapeIds;
    HandlePool<BodyProxy, BodyId> bodyIds;
    HandlePool<JointProxy, JointId> jointIds;
    // Records in the order they were built, which is the order everything is done in.
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::unique_ptr<JointProxy>> joints;
    // Shapes of removed parts, still held by their body until it is rebuilt at the next flush.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;
    std::vector<Pending> pending;
    std::vector<BodyProxy*> pullOrder;
    bool dirty = true;
    bool adopted = false;
    bool pullOrderDirty = false;
    float lastStep = 0;

    std::vector<ContactTracker::Change> changes;
    // The reports of one step, read out of Bullet before any is delivered. Kept from step to step
    // (collisions and their contact lists too, reused up to `used`), so reporting does not allocate;
    // one set per level of reporting, should a report step the world again.
    struct ReportBuffers {
        std::vector<Delivery> deliveries;
        std::vector<Collision> collisions;
        size_t used = 0;
    };
    std::vector<std::unique_ptr<ReportBuffers>> reportBuffers;
    size_t reportDepth = 0;
    std::vector<const btCollisionObject*> ignoreScratch;
    std::vector<PhysicsQueries::RayHit> rayScratch;
};

}  // namespace engine
