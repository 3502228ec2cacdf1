#pragma once
// What a joint asks of the solver, in its joint frame: x along the joint's axis, y along its
// secondary axis, z = x × y. Angles in degrees.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };

// A spring-damper pulling toward a target; zero spring and damper means no drive.
struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
};

struct JointLimits {
    glm::vec3 axis{1, 0, 0};
    glm::vec3 secondaryAxis{0, 1, 0};
    ConfigurableJointMotion linearMotion[3] = {ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked,
                                               ConfigurableJointMotion::Locked};
    float linearLimit = 0;  // distance from the rest position on Limited axes
    ConfigurableJointMotion angularMotion[3] = {ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked,
                                                ConfigurableJointMotion::Locked};
    float angularLow[3] = {0, 0, 0};
    float angularHigh[3] = {0, 0, 0};
    // Swing held in one elliptic cone with semi-axes angularHigh[1] (about y) and angularHigh[2]
    // (about z), instead of each of y and z within its own limits.
    bool swingCone = false;
    // Rotation of this body's joint frame relative to its rest pose (joint space) that the drive seeks.
    glm::quat targetRotation{1, 0, 0, 0};
    JointDrive drive;
};

}  // namespace engine
