#pragma once
#include "engine/physics/JointBase.h"

namespace engine {

// A joint with a free choice of locked, limited and free axes, and a rotation drive: a spring-damper
// that turns the body toward `targetRotation` (its rotation relative to the rest pose, in joint
// space: x = axis, y = secondaryAxis). Angular limits in degrees; angularY and angularZ are ±.
class ConfigurableJoint : public JointBase {
public:
    glm::vec3 Axis() const { return axis; }
    void SetAxis(const glm::vec3& a);
    glm::vec3 SecondaryAxis() const { return secondaryAxis; }
    void SetSecondaryAxis(const glm::vec3& a);
    void SetLinearMotion(ConfigurableJointMotion x, ConfigurableJointMotion y, ConfigurableJointMotion z);
    void SetAngularMotion(ConfigurableJointMotion x, ConfigurableJointMotion y, ConfigurableJointMotion z);
    void SetLinearLimit(float distance);
    void SetAngularLimits(float lowX, float highX, float y, float z);

    glm::quat TargetRotation() const { return targetRotation; }
    void SetTargetRotation(const glm::quat& q);
    JointDrive SlerpDrive() const { return {slerpSpring, slerpDamper}; }
    void SetSlerpDrive(const JointDrive& d);

    JointLimits Describe() const override;

private:
    friend void RegisterPhysicsComponents();
    glm::vec3 axis{1, 0, 0};
    glm::vec3 secondaryAxis{0, 1, 0};
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    float linearLimit = 0;
    float lowAngularXLimit = 0;
    float highAngularXLimit = 0;
    float angularYLimit = 0;
    float angularZLimit = 0;
    glm::quat targetRotation{1, 0, 0, 0};
    float slerpSpring = 0;
    float slerpDamper = 0;
};

}  // namespace engine
