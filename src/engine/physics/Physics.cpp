/*
 * Forwards static calls to the current PhysicsWorld, looked up anew on each call, so no pointer
 * outlives a change of world. Without a world, queries come back empty, getters fall back to
 * default settings and setters do nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld* Physics::World() { return PhysicsWorld::Current(); }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // Receives the hit details, which this overload drops.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

void Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& out,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the world is looked up, so old hits vanish even when there is no world.
    out.clear();
    if (PhysicsWorld* w = World()) w->RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
}

glm::vec3 Physics::Gravity() {
    PhysicsWorld* w = World();
    // A SetGravity made without a world is not remembered, so this still gives the default.
    return w ? w->Gravity() : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(const glm::vec3& g) {
    if (PhysicsWorld* w = World()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Negated because the table records which layers collide, not which ignore each other.
    if (PhysicsWorld* w = World()) w->SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = World();
    // Without a world no pair counts as ignored. With one, an out-of-range layer does, since
    // Collides is false for it.
    return w && !w->Layers().Collides(layer1, layer2);
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
    PhysicsWorld* w = World();
    // The default table has every bit set for layers 0 to 31 and gives 0 for others.
    return w ? w->Layers().Mask(layer) : LayerCollisionTable{}.Mask(layer);
}

}  // namespace engine
