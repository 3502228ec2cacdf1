#pragma once
// Registers the 3D physics components (Rigidbody, colliders, joints) with the component registry.
namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
