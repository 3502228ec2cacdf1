/*
 * Creates the back-end behind its interface and edits its own layer table, leaving it alone for
 * out-of-range layers.
 */
#include "engine/physics/NullPhysicsBackend.h"

namespace engine {

std::unique_ptr<IPhysicsBackend> NullPhysicsBackend::Create(const PhysicsSettings& settings) {
    return std::make_unique<NullPhysicsBackend>(settings);
}

void NullPhysicsBackend::SetLayerCollision(int a, int b, bool collide) {
    if (LayerCollisionTable::InRange(a) && LayerCollisionTable::InRange(b)) settings.layers.SetCollides(a, b, collide);
}

}  // namespace engine
