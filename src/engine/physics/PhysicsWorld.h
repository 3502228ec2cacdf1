#pragma once
// The 3D physics world, hooked into the engine's frame loop:
//   engine::PhysicsWorld physics;  eng.AddSystem(&physics);
// Components find it with Engine::Current().FindSystem<PhysicsWorld>() and from then on reach it only
// through the handles it gives them (see PhysicsHandles.h). It binds the scene to a simulation
// back-end (Bullet unless another is given, see IPhysicsBackend.h): it decides which body each
// collider belongs to, describes bodies, shapes and joints to the back-end, and each physics step
// pushes transforms moved by game code into the simulation (sweeping moved bodies so they meet thin
// walls), runs exactly one step of the fixed step, writes bodies back to their transforms and then
// delivers contact and trigger reports. Same inputs = same results.
#include "engine/core/Engine.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/HandlePool.h"
#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Spares.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class JointBase;
class Rigidbody;

class PhysicsWorld : public IEngineSystem {
public:
    using BackendFactory = std::unique_ptr<IPhysicsBackend> (*)(const PhysicsSettings&);
    // Records and lists are made with room for this many, so a level's frames do not grow them.
    static constexpr size_t RESERVED_RECORDS = 512;
    // Spare records made ahead: a level's most bodies and colliders, with its pools beside them.
    static constexpr size_t SPARE_RECORDS = 384;
    // Room each spare body's part lists are made with.
    static constexpr size_t SPARE_PARTS = 4;

    FramePhase Phase() const override { return FramePhase::PhysicsSteps; }
    // Reads the "physics" section of the project settings of the current engine, if there is one.
    PhysicsWorld();
    explicit PhysicsWorld(const PhysicsSettings& settings, BackendFactory backend = &IPhysicsBackend::CreateBullet);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine; nullptr (with a warning, once) when none was added.
    static PhysicsWorld* Current();
    // The live world a handle was given by; nullptr once that world is gone.
    template <typename Tag>
    static PhysicsWorld* Of(PhysicsHandle<Tag> handle) {
        return handle.IsNull() ? nullptr : BySerial(handle.world);
    }

    void PhysicsStep(float step) override;
    // A scene going away asks for a fresh simulation: the next body, shape or joint made once the
    // world is empty starts a new one, so a level plays the same whatever ran before it.
    void SceneUnloading(Scene& scene) override;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& g);
    const LayerCollisionTable& Layers() const;
    void SetLayerCollision(int layer1, int layer2, bool collide);

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggerInteraction triggers);
    // The same into `out` (cleared first), so a caller that keeps its list casts without allocating.
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);

    // Bodies. A body is built at the next step or query; calls on a body not built yet build it, and
    // calls on a stale handle do nothing and answer false.
    BodyId CreateBody(Rigidbody* rb, const glm::vec3& velocity, const glm::vec3& angularVelocity);
    void DestroyBody(BodyId id);
    // Mass, gravity, kinematic, limits or freezes of the component changed.
    void BodySettingsChanged(BodyId id);
    void SetBodyDrag(BodyId id, float drag, float angularDrag);
    bool GetBodyState(BodyId id, BodyState& out);
    bool GetBodyPointVelocity(BodyId id, const glm::vec3& worldPoint, glm::vec3& out);
    // Puts the body where its transform now is, without sweeping the way there.
    void PlaceBody(BodyId id);
    void SetBodyVelocity(BodyId id, const glm::vec3& v);
    void SetBodyAngularVelocity(BodyId id, const glm::vec3& w);
    void AddBodyForce(BodyId id, const glm::vec3& force, ForceMode mode);
    void AddBodyForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& position, ForceMode mode);
    void AddBodyTorque(BodyId id, const glm::vec3& torque, ForceMode mode);
    // See Rigidbody::AddExplosionForce.
    void AddBodyExplosionForce(BodyId id, float force, const glm::vec3& position, float radius, float upwardsModifier,
                               ForceMode mode);
    void SleepBody(BodyId id);
    void WakeBody(BodyId id);

    // Shapes, one per enabled collider.
    ShapeId CreateShape(Collider* c);
    void DestroyShape(ShapeId id);
    void ShapeGeometryChanged(ShapeId id);
    void ShapeMaterialChanged(ShapeId id);
    // The body the shape is a part of; nullptr when static, stale or not built.
    Rigidbody* ShapeBody(ShapeId id);
    bool GetShapeBounds(ShapeId id, glm::vec3& min, glm::vec3& max);

    // Joints, one per enabled joint component.
    JointId CreateJoint(JointBase* j);
    void DestroyJoint(JointId id);
    void JointLayoutChanged(JointId id);
    void JointDriveChanged(JointId id);

    // Counts, for tests and benchmarks.
    int BodyCount() const;
    int StaticColliderCount() const;
    int JointCount() const;
    // Hash of every body's position and rotation, for determinism checks.
    uint64_t StateHash() const;
    // The simulation behind the world, for benchmarks that copy it.
    const IPhysicsBackend& Backend() const { return *backend; }

private:
    static PhysicsWorld* BySerial(uint32_t serial);
    void RenewIfAsked();
    void Reserve();

    // PhysicsWorld.cpp: registration, queries, counts
    void Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
              QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& out);
    BodyRecord* RecordOf(const Rigidbody* rb) const;
    ShapeRecord* RecordOf(const Collider* c) const;
    ShapeRecord* RecordOfSim(ShapeId sim) const;
    BodyRecord* LiveBody(BodyId id);
    void ForgetPending(Component* c);
    // PhysicsWorldBuild.cpp: the flush
    void AdoptExisting();
    void Flush();
    BodyRecord* OwnerBodyOf(Collider* c) const;
    void Resolve(ShapeRecord& c);
    void Unresolve(ShapeRecord& c);
    void BuildBody(BodyRecord& b);
    void BuildJoint(JointRecord& j);
    void SortPullOrder();
    // PhysicsWorldStep.cpp: the step
    void SyncStructure();
    void PushBodies();
    void PullBodies();
    void Report();
    void AddDeliveries(const ContactChange& change, ReportBuffers& out);

    uint32_t serial;
    BackendFactory makeBackend;
    bool renewWhenEmpty = false;
    std::unique_ptr<IPhysicsBackend> backend;

    HandlePool<ShapeRecord, ShapeId> shapeIds;
    HandlePool<BodyRecord, BodyId> bodyIds;
    HandlePool<JointRecord, JointId> jointIds;
    // Records in the order they were built, which is the order everything is done in.
    std::vector<std::unique_ptr<ShapeRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<JointRecord>> joints;
    Spares<ShapeRecord> spareShapes;
    Spares<BodyRecord> spareBodies;
    Spares<JointRecord> spareJoints;
    std::vector<ShapeRecord*> bySim;  // by the back-end's shape index
    std::vector<PendingRecord> pending;
    std::vector<PendingRecord> batch;
    std::vector<BodyRecord*> added;
    std::vector<BodyRecord*> pullOrder;
    bool dirty = true;
    bool adopted = false;
    bool pullOrderDirty = false;

    // One set of report buffers per level of reporting, should a report step the world again.
    std::vector<std::unique_ptr<ReportBuffers>> reportBuffers;
    size_t reportDepth = 0;
    std::vector<Collider*> childScratch;
    std::vector<PlacedShape> partScratch, triggerScratch;
    std::vector<ShapeHit> hitScratch;
    std::vector<RaycastHit> nearestScratch;  // kept, so a nearest-hit cast makes nothing on the heap
};

}  // namespace engine
