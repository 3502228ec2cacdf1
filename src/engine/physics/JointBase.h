#pragma once
// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody`, or to a fixed
// point in the world when that is nullptr. The pose of both at the moment the joint is first made
// is its rest pose. The joint waits while either body is out of the world, and goes away for good
// when its connected body is destroyed. Bodies tied by a joint do not collide unless enableCollision.
#include "engine/core/Component.h"
#include "engine/physics/JointDescription.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;
class PhysicsWorldImpl;
class JointProxy;
class Rigidbody;

class JointBase : public Component {
public:
    Rigidbody* ConnectedBody() const { return connectedBody; }
    void SetConnectedBody(Rigidbody* body);
    // Anchor point in the object's local space.
    glm::vec3 Anchor() const { return anchor; }
    void SetAnchor(const glm::vec3& a);
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool enable);

    virtual JointDescription Describe() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after a limit changed (the joint is rebuilt), or with `newRest` after an
    // axis changed (the current pose becomes the rest pose).
    void LayoutChanged(bool newRest = false);
    // Subclasses call this after the drive target changed (cheap; applied on the next step).
    void DriveChanged();

private:
    friend class PhysicsWorldImpl;
    friend void RegisterPhysicsComponents();

    Rigidbody* connectedBody = nullptr;
    int32_t connectedId = 0;  // tells a destroyed connected body from a live one
    glm::vec3 anchor{0};
    bool enableCollision = false;

    // Rest pose, in the two objects' frames (unscaled), kept across rebuilds.
    bool hasRest = false;
    int32_t restConnectedId = 0;
    glm::vec3 restPosInOwn{0}, restPosInConnected{0};
    glm::quat restRotInOwn{1, 0, 0, 0}, restRotInConnected{1, 0, 0, 0};

    PhysicsWorld* world = nullptr;
    JointProxy* proxy = nullptr;
};

}  // namespace engine
