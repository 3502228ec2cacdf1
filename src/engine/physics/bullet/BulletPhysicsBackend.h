#pragma once
// The Bullet back-end: owns the Bullet world and the records of every shape, body and joint, and
// turns Bullet's manifolds into contact changes. Private to the physics back-end. Its work is spread
// by concern over:
//   BulletPhysicsBackend.cpp  records by handle, settings, queries
//   BodyBuilding.cpp          shapes and bodies, body settings
//   BodyMotion.cpp            a body's motion, forces and sleep
//   Joints.cpp                joints to constraints
//   Stepping.cpp              moves (with sweeps) and the step
//   Reports.cpp               contact changes
#include "engine/physics/HandlePool.h"
#include "engine/physics/Spares.h"
#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/EngineDynamicsWorld.h"
#include "engine/physics/bullet/JointProxy.h"
#include "engine/physics/bullet/PhysicsQueries.h"
#include "engine/physics/bullet/ShapeFactory.h"
#include "engine/physics/bullet/SortedPairCache.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

class BulletPhysicsBackend : public IPhysicsBackend {
public:
    // How far a swept body is let into what it met, so the contact is found in the same step.
    static constexpr float SWEEP_CONTACT_DEPTH = 0.005f;
    // Spare records made ahead: a level's most bodies and colliders, with its pools beside them.
    static constexpr size_t SPARE_RECORDS = 384;
    static constexpr size_t SPARE_PARTS = 4;

    explicit BulletPhysicsBackend(const PhysicsSettings& settings);
    ~BulletPhysicsBackend() override;

    ShapeId CreateShape(const ShapeDescription& d, BodyId body, const Pose& pose) override;
    void DestroyShape(ShapeId id) override;
    void SetShapeMaterial(ShapeId id, float friction, float bounciness) override;
    void SetShapeLayer(ShapeId id, int layer) override;
    bool MoveStaticShape(ShapeId id, const Pose& pose) override;
    bool GetShapeBounds(ShapeId id, glm::vec3& min, glm::vec3& max) const override;

    BodyId CreateBody(const BodyDescription& d) override;
    void BuildBody(BodyId id, const Pose& pose, std::span<const PlacedShape> parts,
                   std::span<const PlacedShape> triggers) override;
    void DestroyBody(BodyId id) override;
    void SetBodySettings(BodyId id, const BodyDescription& d) override;
    void SetBodyDrag(BodyId id, float drag, float angularDrag) override;
    bool GetBodyState(BodyId id, BodyState& out) const override;
    bool GetBodyPointVelocity(BodyId id, const glm::vec3& worldPoint, glm::vec3& out) const override;
    bool ReadBodyPose(BodyId id, bool evenResting, Pose& out) const override;
    void PlaceBody(BodyId id, const Pose& pose) override;
    MoveResult MoveBody(BodyId id, const Pose& pose, Pose& reached) override;
    void SetBodyVelocity(BodyId id, const glm::vec3& v) override;
    void SetBodyAngularVelocity(BodyId id, const glm::vec3& w) override;
    void AddBodyForce(BodyId id, const glm::vec3& force, ForceMode mode) override;
    void AddBodyForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& position, ForceMode mode) override;
    void AddBodyTorque(BodyId id, const glm::vec3& torque, ForceMode mode) override;
    void AddBodyExplosionForce(BodyId id, float force, const glm::vec3& position, float radius, float upwardsModifier,
                               ForceMode mode) override;
    void SleepBody(BodyId id) override;
    void WakeBody(BodyId id) override;

    JointId CreateJoint() override;
    bool BuildJoint(JointId id, const JointDescription& d, JointFrames& frames) override;
    bool IsJointBuilt(JointId id) const override;
    void UnbuildJoint(JointId id) override;
    void DestroyJoint(JointId id) override;
    bool SetJointTarget(JointId id, const glm::quat& targetRotation) override;
    bool NeedsBuild() const override { return needsBuild; }
    void FinishBuild() override;

    void Step(float dt) override;
    const std::vector<ContactChange>& Changes() const override { return changeList; }
    const std::vector<ShapeContact>& Contacts() const override { return contactList; }

    glm::vec3 Gravity() const override { return settings.gravity; }
    void SetGravity(const glm::vec3& g) override;
    const LayerCollisionTable& Layers() const override { return settings.layers; }
    void SetLayerCollision(int a, int b, bool collide) override;
    void Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, bool all, std::vector<ShapeHit>& out) override;

    // The Bullet world itself, for benchmarks that copy it into a plain one.
    const btDiscreteDynamicsWorld& DynamicsWorld() const { return *world; }

private:
    BodyProxy* LiveBody(BodyId id) const;
    void AddOwnObject(ColliderProxy& c, const btTransform& pose);
    void RemoveOwnObject(ColliderProxy& c);
    void ApplySettings(BodyProxy& b);
    void ApplyDamping(BodyProxy& b, float dt);
    void UpdateMasks(BodyProxy& b);
    void TeardownJoint(JointProxy& j);
    void TeardownJointsOf(const BodyProxy& b);
    void PlaceTriggers();
    void CollectChanges();
    void FillContacts(const ContactTracker::Pair& pair, ContactChange& out);
    btVector3 VelocityOf(const ColliderProxy& c) const;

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
    // Records in the order they were made, which is the order everything is done in.
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::unique_ptr<JointProxy>> joints;
    // Shapes of removed parts, still held by their body until it is built again.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;
    // What records and Bullet objects leave behind, kept to make the next ones in.
    ShapeFactory shapes;
    Spares<ColliderProxy> spareColliders;
    Spares<BodyProxy> spareBodies;
    Spares<JointProxy> spareJoints;
    Spares<btCompoundShape> spareCompounds;
    Spares<btRigidBody> spareRigidBodies;
    Spares<btCollisionObject> spareObjects;
    Spares<btGeneric6DofSpring2Constraint> spareConstraints;
    Spares<SwingCone> spareCones;
    Spares<SlerpDrive> spareDrives;
    bool needsBuild = false;
    bool aabbsFresh = false;  // within the moves before a step

    std::vector<ContactTracker::Change> changes;
    std::vector<ContactChange> changeList;
    std::vector<ShapeContact> contactList;
    std::vector<const btCollisionObject*> ignoreScratch;
    std::vector<PhysicsQueries::RayHit> rayScratch;
    std::vector<btTransform> frameScratch;
    std::vector<btScalar> massScratch;
};

}  // namespace engine
