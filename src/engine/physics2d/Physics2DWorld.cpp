/*
 * Thin owner of the Box2D implementation, to which steps, gravity and queries are handed on.
 * Components and the static queries reach it through Current, which asks the engine each time.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include "engine/core/Log.h"
#include "engine/physics2d/Physics2DWorldImpl.h"

namespace engine {

namespace {
// Project settings are read only when an engine is current; a world built before that gets the
// defaults.
PhysicsSettings ProjectOrDefault() { return Engine::CurrentOrNull() ? PhysicsSettings::FromProject() : PhysicsSettings{}; }
}  // namespace

Physics2DWorld::Physics2DWorld() : Physics2DWorld(ProjectOrDefault()) {}

Physics2DWorld::Physics2DWorld(const PhysicsSettings& settings)
    : impl(std::make_unique<Physics2DWorldImpl>(*this, settings)) {}

Physics2DWorld::~Physics2DWorld() {
    // This runs the implementation's destructor, which clears the pointers that registered
    // components hold to this world.
    impl.reset();
}

Physics2DWorld* Physics2DWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    Physics2DWorld* world = e ? e->FindSystem<Physics2DWorld>() : nullptr;
    // The flag is shared by the whole process, so a second engine without a world gives no second
    // warning.
    static bool warned = false;
    if (!world && !warned) {
        Log::Warning("no Physics2DWorld in the engine: 2D colliders, bodies and queries do nothing");
        warned = true;
    }
    return world;
}

void Physics2DWorld::PhysicsStep(float step) { impl->Step(step); }

glm::vec2 Physics2DWorld::Gravity() const { return impl->Gravity(); }
void Physics2DWorld::SetGravity(const glm::vec2& g) { impl->SetGravity(g); }

std::vector<Collider2D*> Physics2DWorld::OverlapPointAll(const glm::vec2& point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    impl->OverlapPointAll(point, layerMask, out);
    return out;
}

std::vector<RaycastHit2D> Physics2DWorld::RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                                     float distance, uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    impl->RaycastAll(origin, direction, distance, layerMask, out);
    return out;
}

int Physics2DWorld::BodyCount() const { return impl->BodyCount(); }

}  // namespace engine
