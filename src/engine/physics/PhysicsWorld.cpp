#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
PhysicsSettings ProjectOrDefault() { return Engine::CurrentOrNull() ? PhysicsSettings::FromProject() : PhysicsSettings{}; }
}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(ProjectOrDefault()) {}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : impl(std::make_unique<PhysicsWorldImpl>(*this, settings)) {}

PhysicsWorld::~PhysicsWorld() {
    impl.reset();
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

glm::vec3 PhysicsWorld::Gravity() const { return impl->Gravity(); }
void PhysicsWorld::SetGravity(const glm::vec3& g) { impl->SetGravity(g); }
const LayerCollisionTable& PhysicsWorld::Layers() const { return impl->Layers(); }
void PhysicsWorld::SetLayerCollision(int layer1, int layer2, bool collide) {
    impl->SetLayerCollision(layer1, layer2, collide);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    impl->Raycast(origin, direction, maxDistance, layerMask, triggers, false, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    impl->Raycast(origin, direction, maxDistance, layerMask, triggers, true, hits);
    return hits;
}

int PhysicsWorld::BodyCount() const { return impl->BodyCount(); }
int PhysicsWorld::StaticColliderCount() const { return impl->StaticColliderCount(); }
int PhysicsWorld::JointCount() const { return impl->JointCount(); }
uint64_t PhysicsWorld::StateHash() const { return impl->StateHash(); }

}  // namespace engine
