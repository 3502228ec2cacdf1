#pragma once
// The Bullet side of PhysicsWorld: owns the Bullet world and the records of every enabled collider,
// body and joint, keeps them in step with the scene, and turns Bullet's manifolds into reports.
// Private to the physics back-end.
#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/EngineDynamicsWorld.h"
#include "engine/physics/JointProxy.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsSettings.h"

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
struct Collision;

class PhysicsWorldImpl {
public:
    static constexpr float SLEEP_LINEAR_SPEED = 0.1f;
    static constexpr float SLEEP_ANGULAR_SPEED = 0.1f;
    // How far a swept body is let into what it met, so the contact is found in the same step.
    static constexpr float SWEEP_CONTACT_DEPTH = 0.005f;

    PhysicsWorldImpl(PhysicsWorld& owner, const PhysicsSettings& settings);
    ~PhysicsWorldImpl();

    // Component registration; additions are built at the next flush, removals happen at once.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ColliderGeometryChanged(Collider* c);
    void ColliderMaterialChanged(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void BodySettingsChanged(Rigidbody* rb);
    void AddJoint(JointBase* j);
    void RemoveJoint(JointBase* j);
    void JointLayoutChanged(JointBase* j);
    void JointDriveChanged(JointBase* j);

    // Builds whatever is waiting.
    void Flush();
    // The body of `rb` in the world, built if need be; nullptr when it has none.
    BodyProxy* LiveBody(Rigidbody* rb);
    // Puts a body and its transform at a pose without sweeping there.
    void Teleport(Rigidbody* rb, const glm::vec3& position, const glm::quat& rotation);

    void Step(float dt);

    glm::vec3 Gravity() const { return settings.gravity; }
    void SetGravity(const glm::vec3& g);
    const LayerCollisionTable& Layers() const { return settings.layers; }
    void SetLayerCollision(int a, int b, bool collide);

    void Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
                 QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& out);

    int BodyCount() const { return static_cast<int>(bodies.size()); }
    int StaticColliderCount() const;
    int JointCount() const;
    uint64_t StateHash() const;
    float LastStep() const { return lastStep; }

private:
    struct Pending {
        enum class Kind { Body, Collider, Joint };
        Kind kind;
        Component* component;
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
    BodyProxy* OwnerBodyOf(Collider* c) const;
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
    void AddDeliveries(const ContactTracker::Change& change);
    void FillContacts(const ContactTracker::Pair& pair, bool aSide, Collision& out) const;
    glm::vec3 VelocityOf(const ColliderProxy& c) const;

    PhysicsWorld& owner;
    PhysicsSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<EngineDynamicsWorld> world;
    CollisionFilter filter;
    ContactTracker contacts;
    std::unique_ptr<PhysicsQueries> queries;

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
    std::vector<Delivery> deliveries;
    std::vector<Collision> collisions;
    std::vector<const btCollisionObject*> ignoreScratch;
    std::vector<PhysicsQueries::RayHit> rayScratch;
};

}  // namespace engine
