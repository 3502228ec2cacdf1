#pragma once
// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody`, or to a fixed
// point in the world when that is nullptr. The pose of both at the moment the joint is first made
// is its rest pose. The joint waits while either body is out of the world, and goes away for good
// when its connected body is destroyed. Bodies tied by a joint do not collide unless enableCollision.
#include "engine/core/Component.h"
#include "engine/physics/JointDescription.h"
#include "engine/physics/JointLimits.h"
#include "engine/physics/PhysicsHandles.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Where the joint's frame sat in each body when the joint was first made, and with which body.
struct JointRestPose : JointFrames {
    int32_t connectedId = 0;  // instance id of the connected body it was taken with
};

class JointBase : public Component {
public:
    Rigidbody* ConnectedBody() const { return connectedBody; }
    void SetConnectedBody(Rigidbody* body);
    // Anchor point in the object's local space.
    glm::vec3 Anchor() const { return anchor; }
    void SetAnchor(const glm::vec3& a);
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool enable);

    virtual JointLimits Describe() const = 0;

    // The connected body, or nullptr for none; `destroyed` tells a destroyed one from none.
    Rigidbody* LiveConnectedBody(bool& destroyed) const;
    // Instance id of the connected body when it was set (0: none).
    int32_t ConnectedBodyId() const { return connectedId; }
    // The rest pose, kept across rebuilds; nullptr until the world first made the joint.
    const JointRestPose* RestPose() const { return hasRest ? &rest : nullptr; }
    void SetRestPose(const JointRestPose& pose);

    JointId Handle() const { return handle; }
    bool InPhysicsWorld() const;
    // Joins `w` unless already in a world (the world calls it for joints enabled before it came).
    void JoinPhysicsWorld(PhysicsWorld& w);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after a limit changed (the joint is rebuilt), or with `newRest` after an
    // axis changed (the current pose becomes the rest pose).
    void LayoutChanged(bool newRest = false);
    // Subclasses call this after the drive target changed (cheap; applied on the next step).
    void DriveChanged();

private:
    friend void RegisterPhysicsComponents();
    PhysicsWorld* World() const;

    Rigidbody* connectedBody = nullptr;
    int32_t connectedId = 0;  // tells a destroyed connected body from a live one
    glm::vec3 anchor{0};
    bool enableCollision = false;

    bool hasRest = false;
    JointRestPose rest;

    JointId handle;
};

}  // namespace engine
