/*
 * Stores a ragdoll joint's settings and translates them in Describe into the general JointLimits
 * form. Setters store first and then notify the base: a new target rotation goes through
 * DriveChanged, the other settings through LayoutChanged.
 */
#include "engine/physics/CharacterJoint.h"

#include <glm/geometric.hpp>

namespace engine {

void CharacterJoint::SetAxis(const glm::vec3& a) {
    axis = a;
    LayoutChanged(true);
}

void CharacterJoint::SetSwingAxis(const glm::vec3& a) {
    swingAxis = a;
    LayoutChanged(true);
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    lowTwistLimit = low;
    highTwistLimit = high;
    LayoutChanged();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    swing1Limit = swing1;
    swing2Limit = swing2;
    LayoutChanged();
}

void CharacterJoint::SetSwingCone(bool cone) {
    swingCone = cone;
    LayoutChanged();
}

void CharacterJoint::SetTargetRotation(const glm::quat& q) {
    // Repeating the same target costs no update. The comparison is with the normalized value
    // stored, so a non-unit quaternion does not match even if it means the same rotation.
    if (q == targetRotation) return;
    targetRotation = glm::normalize(q);
    DriveChanged();
}

void CharacterJoint::SetSlerpDrive(const JointDrive& d) {
    slerpSpring = d.positionSpring;
    slerpDamper = d.positionDamper;
    LayoutChanged();
}

JointLimits CharacterJoint::Describe() const {
    JointLimits d;
    d.axis = axis;
    d.secondaryAxis = swingAxis;
    auto limited = ConfigurableJointMotion::Limited;
    d.angularMotion[0] = d.angularMotion[1] = d.angularMotion[2] = limited;
    d.angularLow[0] = lowTwistLimit;
    d.angularHigh[0] = highTwistLimit;
    // A swing limit is one angle used both ways, so 40 becomes -40 to 40, while twist has separate
    // ends.
    d.angularLow[1] = -swing1Limit;
    d.angularHigh[1] = swing1Limit;
    d.angularLow[2] = -swing2Limit;
    d.angularHigh[2] = swing2Limit;
    d.swingCone = swingCone;
    d.targetRotation = targetRotation;
    d.drive = {slerpSpring, slerpDamper};
    return d;
}

}  // namespace engine
