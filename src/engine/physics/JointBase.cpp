/*
 * Ties a joint component to the physics world through its handle, which is also how the world is
 * found again. Without a world, the setters still store their values but notify nobody.
 */
#include "engine/physics/JointBase.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsWorld* JointBase::World() const { return PhysicsWorld::Of(handle); }

bool JointBase::InPhysicsWorld() const { return World() != nullptr; }

void JointBase::JoinPhysicsWorld(PhysicsWorld& w) {
    if (!InPhysicsWorld()) handle = w.CreateJoint(this);
}

void JointBase::OnEnable() {
    // Fills in the id only when none is recorded; a recorded one must stay, since
    // LiveConnectedBody relies on it.
    if (connectedBody && connectedId == 0 && IsAlive(connectedBody)) connectedId = connectedBody->GetInstanceID();
    if (PhysicsWorld* w = PhysicsWorld::Current()) JoinPhysicsWorld(*w);
}

void JointBase::OnDisable() {
    if (PhysicsWorld* w = World()) w->DestroyJoint(handle);
    handle = {};
}

Rigidbody* JointBase::LiveConnectedBody(bool& destroyed) const {
    // Compares pointers without dereferencing connectedBody, which may dangle. With no connected
    // body, `destroyed` is false and the result nullptr.
    destroyed = connectedBody && Object::FindById(connectedId) != connectedBody;
    return destroyed ? nullptr : connectedBody;
}

void JointBase::SetRestPose(const JointRestPose& pose) {
    rest = pose;
    hasRest = true;
}

void JointBase::LayoutChanged(bool newRest) {
    // Dropped before the world is told, so RestPose() already answers nullptr then.
    if (newRest) hasRest = false;
    if (PhysicsWorld* w = World()) w->JointLayoutChanged(handle);
}

void JointBase::DriveChanged() {
    if (PhysicsWorld* w = World()) w->JointDriveChanged(handle);
}

void JointBase::SetConnectedBody(Rigidbody* body) {
    connectedBody = body;
    connectedId = body ? body->GetInstanceID() : 0;
    LayoutChanged(true);
}

void JointBase::SetAnchor(const glm::vec3& a) {
    anchor = a;
    LayoutChanged(true);
}

void JointBase::SetEnableCollision(bool enable) {
    enableCollision = enable;
    LayoutChanged();
}

}  // namespace engine
