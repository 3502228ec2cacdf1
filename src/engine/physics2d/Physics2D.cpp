/*
 * Static entry point to the current engine's world, which is looked up afresh on each call. The
 * single-result queries run the full query and keep its first entry, so they depend on the lists
 * being ordered nearest first.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

Physics2DWorld* Physics2D::World() { return Physics2DWorld::Current(); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(const glm::vec2& point, uint32_t layerMask) {
    Physics2DWorld* w = World();
    return w ? w->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, uint32_t layerMask) {
    std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                                uint32_t layerMask) {
    Physics2DWorld* w = World();
    return w ? w->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                uint32_t layerMask) {
    std::vector<RaycastHit2D> all = RaycastAll(origin, direction, distance, layerMask);
    // A miss gives a default hit, whose collider is null and which therefore tests false.
    return all.empty() ? RaycastHit2D{} : all.front();
}

glm::vec2 Physics2D::Gravity() {
    Physics2DWorld* w = World();
    // With no world this reports the x and y of the default settings' gravity, and SetGravity does
    // nothing.
    return w ? w->Gravity() : glm::vec2(PhysicsSettings{}.gravity);
}

void Physics2D::SetGravity(const glm::vec2& g) {
    if (Physics2DWorld* w = World()) w->SetGravity(g);
}

}  // namespace engine
