#pragma once
// The back-end's record of one enabled joint. Private to the physics back-end.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/bullet/SlerpDrive.h"

#include <cstdint>
#include <memory>

namespace engine {

class JointBase;
class BodyProxy;

class JointProxy {
public:
    explicit JointProxy(JointBase* j);

    JointBase* joint;
    int32_t id;
    JointId handle;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    std::unique_ptr<btTypedConstraint> cone;  // the swing cone of a joint that has one
    std::unique_ptr<SlerpDrive> drive;        // the rotation drive of a joint that has one
    BodyProxy* own = nullptr;
    BodyProxy* connected = nullptr;  // nullptr: tied to the world
    bool pending = true;             // waiting to be built
    bool abandoned = false;          // its connected body was destroyed
    bool driveDirty = false;
    bool warned = false;
};

}  // namespace engine
