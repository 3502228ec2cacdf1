#pragma once
// What a physics back-end needs to build a joint between two bodies (or a body and the world).
#include "engine/physics/JointLimits.h"
#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/Pose.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Where the joint's frame sits in each body's object frame (unscaled).
struct JointFrames {
    glm::vec3 posInOwn{0}, posInConnected{0};
    glm::quat rotInOwn{1, 0, 0, 0}, rotInConnected{1, 0, 0, 0};
};

struct JointDescription {
    BodyId body;
    BodyId connectedBody;  // null: tied to the world
    JointLimits limits;
    bool enableCollision = false;
    // The frames the joint keeps; without them they are taken from the poses below: the joint frame
    // sits at `anchor` (world), turned by the limits' axes against the body's pose.
    bool hasFrames = false;
    JointFrames frames;
    Pose bodyPose;
    Pose connectedPose;
    glm::vec3 anchor{0};
};

}  // namespace engine
