#pragma once
// Registers the 2D physics components (Rigidbody2D, BoxCollider2D, CircleCollider2D).
namespace engine {

void RegisterPhysics2DComponents();

}  // namespace engine
