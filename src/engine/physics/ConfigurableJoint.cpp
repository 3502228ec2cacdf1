/*
 * Holds a joint's axes, limits and drive, and Describe packs them into one JointLimits. The
 * setters store their values before reporting the change, because the base tells the world at
 * once. A new axis drops the rest pose, limits keep it, and a new target rotation goes by the
 * lighter drive path.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

void ConfigurableJoint::SetAxis(const glm::vec3& a) {
    axis = a;
    LayoutChanged(true);
}

void ConfigurableJoint::SetSecondaryAxis(const glm::vec3& a) {
    secondaryAxis = a;
    LayoutChanged(true);
}

void ConfigurableJoint::SetLinearMotion(ConfigurableJointMotion x, ConfigurableJointMotion y, ConfigurableJointMotion z) {
    xMotion = x;
    yMotion = y;
    zMotion = z;
    LayoutChanged();
}

void ConfigurableJoint::SetAngularMotion(ConfigurableJointMotion x, ConfigurableJointMotion y,
                                         ConfigurableJointMotion z) {
    angularXMotion = x;
    angularYMotion = y;
    angularZMotion = z;
    LayoutChanged();
}

void ConfigurableJoint::SetLinearLimit(float distance) {
    linearLimit = distance;
    LayoutChanged();
}

void ConfigurableJoint::SetAngularLimits(float lowX, float highX, float y, float z) {
    lowAngularXLimit = lowX;
    highAngularXLimit = highX;
    angularYLimit = y;
    angularZLimit = z;
    LayoutChanged();
}

void ConfigurableJoint::SetTargetRotation(const glm::quat& q) {
    // Setting the stored target again tells the world nothing. The comparison uses q as given, so
    // (2, 0, 0, 0) passes even when its normalized form (1, 0, 0, 0) is already stored.
    if (q == targetRotation) return;
    targetRotation = glm::normalize(q);
    DriveChanged();
}

void ConfigurableJoint::SetSlerpDrive(const JointDrive& d) {
    // Spring and damper count as layout, so changing them rebuilds the joint; only the target
    // avoids that.
    slerpSpring = d.positionSpring;
    slerpDamper = d.positionDamper;
    LayoutChanged();
}

JointLimits ConfigurableJoint::Describe() const {
    JointLimits d;
    d.axis = axis;
    d.secondaryAxis = secondaryAxis;
    d.linearMotion[0] = xMotion;
    d.linearMotion[1] = yMotion;
    d.linearMotion[2] = zMotion;
    d.linearLimit = linearLimit;
    d.angularMotion[0] = angularXMotion;
    d.angularMotion[1] = angularYMotion;
    d.angularMotion[2] = angularZMotion;
    d.angularLow[0] = lowAngularXLimit;
    d.angularHigh[0] = highAngularXLimit;
    // Y and z are symmetric: an angularYLimit of 30 becomes -30 to 30.
    d.angularLow[1] = -angularYLimit;
    d.angularHigh[1] = angularYLimit;
    d.angularLow[2] = -angularZLimit;
    d.angularHigh[2] = angularZLimit;
    d.targetRotation = targetRotation;
    d.drive = {slerpSpring, slerpDamper};
    return d;
}

}  // namespace engine
