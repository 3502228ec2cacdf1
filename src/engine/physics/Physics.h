#pragma once
// Scene queries and world settings of the current engine's PhysicsWorld. Without a PhysicsWorld in
// the engine the queries find nothing (and say so once in the log).
#include "engine/physics/LayerCollisionTable.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace engine {

class PhysicsWorld;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

class Physics {
public:
    static constexpr uint32_t ALL_LAYERS = LayerCollisionTable::ALL_LAYERS;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // Nearest hit along the ray within maxDistance, on layers in layerMask. A collider the ray starts
    // inside is not hit.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = INFINITE_DISTANCE,
                        uint32_t layerMask = ALL_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider along the ray, one hit each, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The same into `out` (cleared first): a list kept by the caller makes repeated casts allocation-free.
    static void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& out,
                           float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& g);

    // The layer collision table (read from ProjectSettings.json when the world starts).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Layers that collide with `layer`, as a mask (for queries that should see what a layer sees).
    static uint32_t GetLayerCollisionMask(int layer);

private:
    static PhysicsWorld* World();
};

}  // namespace engine
