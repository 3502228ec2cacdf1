#include "engine/physics/JointBase.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void JointBase::OnEnable() {
    if (connectedBody && connectedId == 0 && IsAlive(connectedBody)) connectedId = connectedBody->GetInstanceID();
    world = PhysicsWorld::Current();
    if (world) world->Impl().AddJoint(this);
}

void JointBase::OnDisable() {
    if (world) world->Impl().RemoveJoint(this);
    world = nullptr;
}

void JointBase::LayoutChanged(bool newRest) {
    if (newRest) hasRest = false;
    if (world) world->Impl().JointLayoutChanged(this);
}

void JointBase::DriveChanged() {
    if (world) world->Impl().JointDriveChanged(this);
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
