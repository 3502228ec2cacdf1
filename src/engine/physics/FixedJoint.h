#pragma once
#include "engine/physics/JointBase.h"

namespace engine {

// Holds the two bodies (or the body and the world) in their rest pose.
class FixedJoint : public JointBase {
public:
    JointLimits Describe() const override;
};

}  // namespace engine
