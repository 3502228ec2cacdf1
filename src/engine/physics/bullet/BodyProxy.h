#pragma once
// The back-end's record of one enabled Rigidbody. Private to the physics back-end.
#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/bullet/ProxyBase.h"

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Rigidbody;
class ColliderProxy;

class BodyProxy : public ProxyBase {
public:
    explicit BodyProxy(Rigidbody* rb);

    Rigidbody* rigidbody;
    int32_t id;
    BodyId handle;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // two or more parts, or none
    std::vector<ColliderProxy*> parts;          // solid colliders, in compound child order
    std::vector<ColliderProxy*> triggers;
    btTransform massFrame = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
    btVector3 localInertia{0, 0, 0};
    glm::vec3 initialVelocity{0}, initialAngularVelocity{0};  // taken on the first build
    uint64_t syncedVersion = 0;
    bool shapeDirty = true;
    bool inWorld = false;
    bool nested = false;  // has a body among its ancestors
    int depth = 0;
    uint32_t layerBits = 0;    // layers of its parts
    uint32_t collideMask = 0;  // layers its parts collide with
    float maxAngularSpeed = 7;
    btVector3 preStepVelocity{0, 0, 0};
    bool awakeBeforeStep = false;
    btVector3 pendingAngularAcceleration{0, 0, 0};
    float appliedDrag = -1, appliedAngularDrag = -1, appliedStep = -1;

    bool IsKinematic() const;
    // Object pose from the body's centre-of-mass pose.
    btTransform ObjectPose() const { return body->getCenterOfMassTransform() * massFrame.inverse(); }
};

}  // namespace engine
