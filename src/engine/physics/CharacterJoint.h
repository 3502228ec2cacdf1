#pragma once
#include "engine/physics/JointBase.h"

namespace engine {

// A ragdoll joint: position locked, twist about `axis` between the low and high twist limits,
// swing about `swingAxis` within ±swing1Limit and about axis × swingAxis within ±swing2Limit (degrees).
// With swingCone the two swing limits are the semi-axes of one elliptic cone the axis stays in, as a
// shoulder or hip moves, and the anchor is held more firmly against impacts; without it each swing
// angle is held on its own (as scenes made before the cone expect). A slerp drive (spring and
// damper) turns the bone toward `targetRotation` (relative to its rest pose, in joint space), so a
// bone can follow an animated one.
class CharacterJoint : public JointBase {
public:
    glm::vec3 Axis() const { return axis; }
    void SetAxis(const glm::vec3& a);
    glm::vec3 SwingAxis() const { return swingAxis; }
    void SetSwingAxis(const glm::vec3& a);
    float LowTwistLimit() const { return lowTwistLimit; }
    float HighTwistLimit() const { return highTwistLimit; }
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return swing1Limit; }
    float Swing2Limit() const { return swing2Limit; }
    void SetSwingLimits(float swing1, float swing2);
    bool SwingCone() const { return swingCone; }
    void SetSwingCone(bool cone);

    glm::quat TargetRotation() const { return targetRotation; }
    void SetTargetRotation(const glm::quat& q);
    JointDrive SlerpDrive() const { return {slerpSpring, slerpDamper}; }
    void SetSlerpDrive(const JointDrive& d);

    JointLimits Describe() const override;

private:
    friend void RegisterPhysicsComponents();
    glm::vec3 axis{1, 0, 0};
    glm::vec3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;
    bool swingCone = false;
    glm::quat targetRotation{1, 0, 0, 0};
    float slerpSpring = 0;
    float slerpDamper = 0;
};

}  // namespace engine
