// Joint components to Bullet constraints.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/Collision.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"
#include "engine/physics/bullet/Poses.h"
#include "engine/physics/JointBase.h"
#include "engine/physics/bullet/SwingCone.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

btQuaternion JointFrameRotation(const glm::vec3& axis, const glm::vec3& secondary) {
    btVector3 x = ToBt(axis);
    if (x.fuzzyZero()) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(secondary);
    btVector3 z = x.cross(y);
    if (z.fuzzyZero()) z = x.cross(std::abs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(0, 0, 1));
    z.normalize();
    y = z.cross(x);
    btMatrix3x3 m(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    btQuaternion q;
    m.getRotation(q);
    return q;
}

constexpr float DEG = 3.14159265358979f / 180.f;
constexpr float RAGDOLL_ANCHOR_ERP = 0.8f;

void SetAxisLimit(btGeneric6DofSpring2Constraint& c, int axis, ConfigurableJointMotion motion, float lo, float hi) {
    // Bullet measures the joint's angles with the opposite sign (its Euler angles are those of the
    // connected frame seen from this one), hence the reversed setter for the angular axes.
    auto set = [&](float a, float b) { axis < 3 ? c.setLimit(axis, a, b) : c.setLimitReversed(axis, a, b); };
    switch (motion) {
        case ConfigurableJointMotion::Locked: set(0, 0); break;
        case ConfigurableJointMotion::Limited: set(std::min(lo, hi), std::max(lo, hi)); break;
        case ConfigurableJointMotion::Free: set(1, -1); break;  // lower above upper: free
    }
}

bool HasDrive(const JointDescription& d) { return d.drive.positionSpring > 0 || d.drive.positionDamper > 0; }

}  // namespace

void PhysicsWorldImpl::BuildJoint(JointProxy& j) {
    JointBase* jb = j.joint;
    Rigidbody* ownRb = jb->gameObject()->GetComponent<Rigidbody>();
    if (!ownRb) {
        if (!j.warned) Log::Warning("joint on \"" + jb->gameObject()->Name() + "\" has no Rigidbody on its object");
        j.warned = true;
        return;
    }
    BodyProxy* own = RecordOf(ownRb);
    if (!own || !own->inWorld) return;
    BodyProxy* other = nullptr;
    bool destroyed = false;
    Rigidbody* connectedRb = jb->LiveConnectedBody(destroyed);
    if (destroyed) {
        j.abandoned = true;  // destroyed: the joint is gone with it
        return;
    }
    if (connectedRb) {
        other = RecordOf(connectedRb);
        if (!other || !other->inWorld) return;
        if (other == own) return;
    }
    JointDescription d = jb->Describe();
    Transform* ownT = jb->transform();
    const JointRestPose* rest = jb->RestPose();
    if (!rest || rest->connectedId != jb->ConnectedBodyId()) {
        btTransform ownPose = PoseOf(ownT);
        btTransform inOwn(JointFrameRotation(d.axis, d.secondaryAxis), ownPose.invXform(ToBt(ownT->TransformPoint(jb->Anchor()))));
        btTransform jointWorld = ownPose * inOwn;
        btTransform inConnected = other ? PoseOf(connectedRb->transform()).inverse() * jointWorld : jointWorld;
        JointRestPose pose;
        pose.posInOwn = ToGlm(inOwn.getOrigin());
        pose.rotInOwn = ToGlm(inOwn.getRotation());
        pose.posInConnected = ToGlm(inConnected.getOrigin());
        pose.rotInConnected = ToGlm(inConnected.getRotation());
        pose.connectedId = jb->ConnectedBodyId();
        jb->SetRestPose(pose);
        rest = jb->RestPose();
    }
    btTransform frameOwn = own->massFrame.inverse() * btTransform(ToBt(rest->rotInOwn), ToBt(rest->posInOwn));
    btTransform frameConnected(ToBt(rest->rotInConnected), ToBt(rest->posInConnected));
    if (other) frameConnected = other->massFrame.inverse() * frameConnected;
    btRigidBody& a = other ? *other->body : btTypedConstraint::getFixedBody();
    // Connected side first: the constraint then measures this body against the connected one.
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, *own->body, frameConnected, frameOwn, RO_XYZ);
    auto& c = *j.constraint;
    for (int i = 0; i < 3; ++i) SetAxisLimit(c, i, d.linearMotion[i], -d.linearLimit, d.linearLimit);
    for (int i = 0; i < 3; ++i) {
        // Under a swing cone this constraint leaves y and z free: the cone holds them together.
        bool coned = d.swingCone && i > 0 && d.angularMotion[i] == ConfigurableJointMotion::Limited;
        SetAxisLimit(c, 3 + i, coned ? ConfigurableJointMotion::Free : d.angularMotion[i], d.angularLow[i] * DEG,
                     d.angularHigh[i] * DEG);
    }
    // A coned joint is a ragdoll's: it corrects most of an anchor's drift each step, so limbs that
    // strike the ground stay on.
    if (d.swingCone)
        for (int i = 0; i < 3; ++i) c.setParam(BT_CONSTRAINT_STOP_ERP, RAGDOLL_ANCHOR_ERP, i);
    world->addConstraint(&c, !jb->EnableCollision());
    if (d.swingCone) {
        j.cone = std::make_unique<SwingCone>(a, *own->body, frameConnected, frameOwn, std::abs(d.angularHigh[1]) * DEG,
                                             std::abs(d.angularHigh[2]) * DEG);
        world->addConstraint(j.cone.get(), !jb->EnableCollision());
    }
    if (HasDrive(d)) {
        bool driven[3];
        for (int i = 0; i < 3; ++i) driven[i] = d.angularMotion[i] != ConfigurableJointMotion::Locked;
        j.drive = std::make_unique<SlerpDrive>(a, *own->body, frameConnected, frameOwn, d.drive.positionSpring,
                                               d.drive.positionDamper, driven);
        j.drive->SetTarget(ToBt(d.targetRotation));
        world->addConstraint(j.drive.get(), false);
    }
    own->body->activate(true);
    if (other) other->body->activate(true);
    j.own = own;
    j.connected = other;
    j.pending = false;
    j.driveDirty = false;
}

void PhysicsWorldImpl::TeardownJoint(JointProxy& j) {
    if (j.constraint) {
        world->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    if (j.cone) {
        world->removeConstraint(j.cone.get());
        j.cone.reset();
    }
    if (j.drive) {
        world->removeConstraint(j.drive.get());
        j.drive.reset();
    }
    j.pending = true;
    dirty = true;
}

void PhysicsWorldImpl::TeardownJointsOf(const BodyProxy& b) {
    for (auto& j : joints)
        if (j->constraint && (j->own == &b || j->connected == &b)) TeardownJoint(*j);
}

void PhysicsWorldImpl::UpdateDrives() {
    for (auto& j : joints) {
        if (!j->driveDirty || !j->drive) continue;
        j->drive->SetTarget(ToBt(j->joint->Describe().targetRotation));
        j->own->body->activate(true);
        j->driveDirty = false;
    }
}

}  // namespace engine
