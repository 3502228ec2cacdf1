#pragma once
// Handles by which components reach the 3D physics world: the world they joined, a slot in it and
// the generation of that slot. A handle outlives what it names safely: once the body, shape or joint
// is gone (or the world is), the world refuses the handle instead of reading freed memory.
#include <cstdint>

namespace engine {

template <typename Tag>
struct PhysicsHandle {
    uint32_t world = 0;       // serial number of the world, never reused; 0: none
    uint32_t index = 0;       // slot in the world
    uint32_t generation = 0;  // bumped each time the slot is freed

    bool IsNull() const { return world == 0; }
    friend bool operator==(const PhysicsHandle&, const PhysicsHandle&) = default;
};

using BodyId = PhysicsHandle<struct BodyTag>;
using ShapeId = PhysicsHandle<struct ShapeTag>;
using JointId = PhysicsHandle<struct JointTag>;

}  // namespace engine
