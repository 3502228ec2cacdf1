#include "engine/physics/FixedJoint.h"

namespace engine {

JointLimits FixedJoint::Describe() const {
    return {};  // every axis locked
}

}  // namespace engine
