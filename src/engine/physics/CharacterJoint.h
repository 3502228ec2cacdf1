#pragma once
#include "engine/physics/JointBase.h"

namespace engine {

// A ragdoll joint: position locked, twist about `axis` between the low and high twist limits,
// swing about `swingAxis` within ±swing1Limit and about axis × swingAxis within ±swing2Limit (degrees).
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

    JointDescription Describe() const override;

private:
    friend void RegisterPhysicsComponents();
    glm::vec3 axis{1, 0, 0};
    glm::vec3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;
};

}  // namespace engine
