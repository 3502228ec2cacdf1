#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include <vector>

namespace engine {

namespace {
PhysicsSettings ProjectOrDefault() { return Engine::CurrentOrNull() ? PhysicsSettings::FromProject() : PhysicsSettings{}; }

// Live worlds by serial number, so a handle can tell whether its world is still there.
struct LiveWorld {
    uint32_t serial;
    PhysicsWorld* world;
};
std::vector<LiveWorld>& LiveWorlds() {
    static std::vector<LiveWorld> worlds;
    return worlds;
}
uint32_t NextSerial() {
    static uint32_t last = 0;
    return ++last;
}
}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(ProjectOrDefault()) {}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : serial(NextSerial()), impl(std::make_unique<PhysicsWorldImpl>(*this, serial, settings)) {
    LiveWorlds().push_back({serial, this});
}

PhysicsWorld::~PhysicsWorld() {
    std::erase_if(LiveWorlds(), [this](const LiveWorld& w) { return w.world == this; });
    impl.reset();
}

PhysicsWorld* PhysicsWorld::BySerial(uint32_t s) {
    for (const LiveWorld& w : LiveWorlds())
        if (w.serial == s) return w.world;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    PhysicsWorld* world = e ? e->FindSystem<PhysicsWorld>() : nullptr;
    static bool warned = false;
    if (!world && !warned) {
        Log::Warning("no PhysicsWorld in the engine: 3D colliders, bodies and queries do nothing");
        warned = true;
    }
    return world;
}

void PhysicsWorld::PhysicsStep(float step) { impl->Step(step); }

void PhysicsWorld::SceneUnloading(Scene&) { renewWhenEmpty = true; }

void PhysicsWorld::RenewIfAsked() {
    if (!renewWhenEmpty) return;
    renewWhenEmpty = false;
    // Something outlived the scene (another scene's body): it keeps its world.
    if (!impl->IsEmpty()) return;
    PhysicsSettings now;
    now.gravity = impl->Gravity();
    now.layers = impl->Layers();
    impl.reset();
    // A new serial: a handle from the old simulation can never name a record of the new one.
    serial = NextSerial();
    for (LiveWorld& w : LiveWorlds())
        if (w.world == this) w.serial = serial;
    impl = std::make_unique<PhysicsWorldImpl>(*this, serial, now);
}

glm::vec3 PhysicsWorld::Gravity() const { return impl->Gravity(); }
void PhysicsWorld::SetGravity(const glm::vec3& g) { impl->SetGravity(g); }
const LayerCollisionTable& PhysicsWorld::Layers() const { return impl->Layers(); }
void PhysicsWorld::SetLayerCollision(int layer1, int layer2, bool collide) {
    impl->SetLayerCollision(layer1, layer2, collide);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    impl->Raycast(origin, direction, maxDistance, layerMask, triggers, false, nearestScratch);
    if (nearestScratch.empty()) return false;
    hit = nearestScratch.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    return hits;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              uint32_t layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    impl->Raycast(origin, direction, maxDistance, layerMask, triggers, true, out);
}

BodyId PhysicsWorld::CreateBody(Rigidbody* rb, const glm::vec3& v, const glm::vec3& w) {
    RenewIfAsked();
    return impl->AddBody(rb, v, w);
}
void PhysicsWorld::DestroyBody(BodyId id) { impl->RemoveBody(id); }
void PhysicsWorld::BodySettingsChanged(BodyId id) { impl->BodySettingsChanged(id); }
bool PhysicsWorld::GetBodyState(BodyId id, BodyState& out) { return impl->GetBodyState(id, out); }
bool PhysicsWorld::GetBodyPointVelocity(BodyId id, const glm::vec3& p, glm::vec3& out) {
    return impl->GetBodyPointVelocity(id, p, out);
}
void PhysicsWorld::PlaceBody(BodyId id) { impl->Teleport(id); }
void PhysicsWorld::SetBodyVelocity(BodyId id, const glm::vec3& v) { impl->SetBodyVelocity(id, v); }
void PhysicsWorld::SetBodyAngularVelocity(BodyId id, const glm::vec3& w) { impl->SetBodyAngularVelocity(id, w); }
void PhysicsWorld::AddBodyForce(BodyId id, const glm::vec3& f, ForceMode mode) { impl->AddBodyForce(id, f, mode); }
void PhysicsWorld::AddBodyForceAtPosition(BodyId id, const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
    impl->AddBodyForceAtPosition(id, f, p, mode);
}
void PhysicsWorld::AddBodyTorque(BodyId id, const glm::vec3& t, ForceMode mode) { impl->AddBodyTorque(id, t, mode); }
void PhysicsWorld::AddBodyExplosionForce(BodyId id, float force, const glm::vec3& p, float radius, float up,
                                         ForceMode mode) {
    impl->AddBodyExplosionForce(id, force, p, radius, up, mode);
}
void PhysicsWorld::SleepBody(BodyId id) { impl->SleepBody(id); }
void PhysicsWorld::WakeBody(BodyId id) { impl->WakeBody(id); }

ShapeId PhysicsWorld::CreateShape(Collider* c) {
    RenewIfAsked();
    return impl->AddCollider(c);
}
void PhysicsWorld::DestroyShape(ShapeId id) { impl->RemoveCollider(id); }
void PhysicsWorld::ShapeGeometryChanged(ShapeId id) { impl->ColliderGeometryChanged(id); }
void PhysicsWorld::ShapeMaterialChanged(ShapeId id) { impl->ColliderMaterialChanged(id); }
Rigidbody* PhysicsWorld::ShapeBody(ShapeId id) { return impl->ShapeBody(id); }
bool PhysicsWorld::GetShapeBounds(ShapeId id, glm::vec3& min, glm::vec3& max) { return impl->GetShapeBounds(id, min, max); }

JointId PhysicsWorld::CreateJoint(JointBase* j) {
    RenewIfAsked();
    return impl->AddJoint(j);
}
void PhysicsWorld::DestroyJoint(JointId id) { impl->RemoveJoint(id); }
void PhysicsWorld::JointLayoutChanged(JointId id) { impl->JointLayoutChanged(id); }
void PhysicsWorld::JointDriveChanged(JointId id) { impl->JointDriveChanged(id); }

int PhysicsWorld::BodyCount() const { return impl->BodyCount(); }
int PhysicsWorld::StaticColliderCount() const { return impl->StaticColliderCount(); }
int PhysicsWorld::JointCount() const { return impl->JointCount(); }
uint64_t PhysicsWorld::StateHash() const { return impl->StateHash(); }

}  // namespace engine
