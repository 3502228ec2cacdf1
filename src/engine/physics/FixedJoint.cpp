#include "engine/physics/FixedJoint.h"

namespace engine {

JointDescription FixedJoint::Describe() const {
    return {};  // every axis locked
}

}  // namespace engine
