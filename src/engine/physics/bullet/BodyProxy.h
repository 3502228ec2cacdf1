#pragma once
// The back-end's record of one body. Private to the physics back-end.
#include "engine/physics/BodyDescription.h"
#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/bullet/ProxyBase.h"

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class ColliderProxy;

class BodyProxy : public ProxyBase {
public:
    explicit BodyProxy(const BodyDescription& d) : ProxyBase(Kind::Body), settings(d) {}

    BodyDescription settings;
    BodyId handle;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // two or more parts, or none
    std::vector<ColliderProxy*> parts;          // solid colliders, in compound child order
    std::vector<ColliderProxy*> triggers;
    btTransform massFrame = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
    btVector3 localInertia{0, 0, 0};
    glm::vec3 initialVelocity{0}, initialAngularVelocity{0};  // taken on the first build
    bool inWorld = false;
    uint32_t layerBits = 0;    // layers of its parts
    uint32_t collideMask = 0;  // layers its parts collide with
    float maxAngularSpeed = 7;
    btVector3 preStepVelocity{0, 0, 0};
    bool awakeBeforeStep = false;
    btVector3 pendingAngularAcceleration{0, 0, 0};
    float appliedDrag = -1, appliedAngularDrag = -1, appliedStep = -1;
    // Bullet's damping as the factors a step keeps of the speeds: (1 - damping)^step.
    struct DampingPowers {
        btScalar step = -1, linear = -1, angular = -1;
        btScalar keepLinear = 1, keepAngular = 1;
    } dampingPowers;

    bool IsKinematic() const { return body && body->isKinematicObject(); }
    // Object pose from the body's centre-of-mass pose.
    btTransform ObjectPose() const { return body->getCenterOfMassTransform() * massFrame.inverse(); }
};

}  // namespace engine
