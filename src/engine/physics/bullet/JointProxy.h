#pragma once
// The back-end's record of one joint. Private to the physics back-end.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/bullet/SlerpDrive.h"
#include "engine/physics/bullet/SwingCone.h"

#include <cstdint>
#include <memory>

namespace engine {

class BodyProxy;

class JointProxy {
public:
    JointId handle;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    std::unique_ptr<SwingCone> cone;         // the swing cone of a joint that has one
    std::unique_ptr<SlerpDrive> drive;        // the rotation drive of a joint that has one
    BodyProxy* own = nullptr;
    BodyProxy* connected = nullptr;  // nullptr: tied to the world
};

}  // namespace engine
