#pragma once
// 2D queries against the current engine's Physics2DWorld. Without one they find nothing.
#include "engine/physics2d/RaycastHit2D.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Physics2DWorld;

class Physics2D {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // Every collider on layerMask that contains the point, nearest centre first (ties keep the
    // physics engine's order).
    static std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point, uint32_t layerMask = ALL_LAYERS);
    static Collider2D* OverlapPoint(const glm::vec2& point, uint32_t layerMask = ALL_LAYERS);
    // Hits along the ray, nearest first; colliders the ray starts in are hit at distance 0. A ray of
    // zero length or zero direction is a point query: every collider containing the origin, at
    // distance 0, in the physics engine's order.
    static std::vector<RaycastHit2D> RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                                float distance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS);
    static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                float distance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS);

    static glm::vec2 Gravity();
    static void SetGravity(const glm::vec2& g);

private:
    static Physics2DWorld* World();
};

}  // namespace engine
