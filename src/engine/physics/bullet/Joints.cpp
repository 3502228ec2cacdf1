// Joint components to Bullet constraints.
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletPhysicsBackend.h"
#include "engine/physics/bullet/Poses.h"
#include "engine/physics/bullet/SwingCone.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Builds a right-handed frame with x along the axis and y as close to the secondary axis as a
// right angle allows. A zero axis falls back to x.
btQuaternion JointFrameRotation(const glm::vec3& axis, const glm::vec3& secondary) {
    btVector3 x = ToBt(axis);
    if (x.fuzzyZero()) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(secondary);
    btVector3 z = x.cross(y);
    // A secondary axis that is zero or parallel to x gives no plane, so a world axis well away
    // from x stands in. With both axes (0,1,0), the helper is (0,0,1), z becomes (1,0,0) and y
    // becomes (0,0,1).
    if (z.fuzzyZero()) z = x.cross(std::abs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(0, 0, 1));
    z.normalize();
    y = z.cross(x);
    // The constructor takes rows, so x, y and z end up as the columns.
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
    // Limited sorts its bounds because a swapped pair would read as free. Reversal turns -20 to 70
    // into -70 to 20, but leaves 1 and -1 as they are, so Free works on angular axes too.
    switch (motion) {
        case ConfigurableJointMotion::Locked: set(0, 0); break;
        case ConfigurableJointMotion::Limited: set(std::min(lo, hi), std::max(lo, hi)); break;
        case ConfigurableJointMotion::Free: set(1, -1); break;  // lower above upper: free
    }
}

bool HasDrive(const JointLimits& d) { return d.drive.positionSpring > 0 || d.drive.positionDamper > 0; }

}  // namespace

// Only allocates the record and its handle; nothing enters the world until BuildJoint.
JointId BulletPhysicsBackend::CreateJoint() {
    JointId id = jointIds.Allocate();
    joints.push_back(spareJoints.Make());
    joints.back()->handle = id;
    jointIds.Set(id, joints.back().get());
    return id;
}

bool BulletPhysicsBackend::IsJointBuilt(JointId id) const {
    JointProxy* j = jointIds.Get(id);
    return j && j->constraint;
}

// The record and handle remain valid, so the joint can be built again later.
void BulletPhysicsBackend::UnbuildJoint(JointId id) {
    if (JointProxy* j = jointIds.Get(id)) TeardownJoint(*j);
}

// Resolves both bodies, settles the joint's frame on each side, then adds up to three constraints
// sharing those frames: the limits, the swing cone and the rotation drive. An older build is torn
// down before the bodies are looked up, so a failure after that leaves the joint unbuilt.
bool BulletPhysicsBackend::BuildJoint(JointId id, const JointDescription& desc, JointFrames& frames) {
    JointProxy* jp = jointIds.Get(id);
    if (!jp) return false;
    JointProxy& j = *jp;
    if (j.constraint) TeardownJoint(j);
    BodyProxy* own = LiveBody(desc.body);
    if (!own) return false;
    BodyProxy* other = nullptr;
    // A null handle means the world, but a handle whose body is not live is a failure: the joint
    // must not end up tied to the world by mistake.
    if (!desc.connectedBody.IsNull()) {
        other = LiveBody(desc.connectedBody);
        if (!other || other == own) return false;
    }
    const JointLimits& d = desc.limits;
    // Without stored frames, the poses in the description define the rest pose. For unrotated
    // bodies at x 2 and x 5 with a world anchor at x 3, the joint sits at 1 in its own body and at
    // -2 in the connected one. Frames passed in are used unchanged, so a rebuild need not take the
    // current pose as rest.
    if (!desc.hasFrames) {
        btTransform ownPose(ToBt(desc.bodyPose.rotation), ToBt(desc.bodyPose.position));
        btTransform inOwn(JointFrameRotation(d.axis, d.secondaryAxis), ownPose.invXform(ToBt(desc.anchor)));
        btTransform jointWorld = ownPose * inOwn;
        btTransform connectedPose(ToBt(desc.connectedPose.rotation), ToBt(desc.connectedPose.position));
        btTransform inConnected = other ? connectedPose.inverse() * jointWorld : jointWorld;
        frames.posInOwn = ToGlm(inOwn.getOrigin());
        frames.rotInOwn = ToGlm(inOwn.getRotation());
        frames.posInConnected = ToGlm(inConnected.getOrigin());
        frames.rotInConnected = ToGlm(inConnected.getRotation());
    } else {
        frames = desc.frames;
    }
    const JointFrames* rest = &frames;
    // Bullet measures constraint frames from the centre of mass, hence the change into each body's
    // mass frame. A joint to the world keeps its world frame.
    btTransform frameOwn = own->massFrame.inverse() * btTransform(ToBt(rest->rotInOwn), ToBt(rest->posInOwn));
    btTransform frameConnected(ToBt(rest->rotInConnected), ToBt(rest->posInConnected));
    if (other) frameConnected = other->massFrame.inverse() * frameConnected;
    btRigidBody& a = other ? *other->body : btTypedConstraint::getFixedBody();
    // Connected side first: the constraint then measures this body against the connected one.
    j.constraint = spareConstraints.Make(a, *own->body, frameConnected, frameOwn, RO_XYZ);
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
    // Bullet's flag means the opposite of ours: true switches off collision between the two
    // bodies.
    world->addConstraint(&c, !desc.enableCollision);
    if (d.swingCone) {
        // The cone is symmetric: it takes only the high limits of y and z, by absolute value.
        j.cone = spareCones.Make(a, *own->body, frameConnected, frameOwn, std::abs(d.angularHigh[1]) * DEG,
                                             std::abs(d.angularHigh[2]) * DEG);
        world->addConstraint(j.cone.get(), !desc.enableCollision);
    }
    if (HasDrive(d)) {
        bool driven[3];
        // A locked axis is left out of the drive, which would otherwise work against the lock.
        for (int i = 0; i < 3; ++i) driven[i] = d.angularMotion[i] != ConfigurableJointMotion::Locked;
        j.drive = spareDrives.Make(a, *own->body, frameConnected, frameOwn, d.drive.positionSpring,
                                               d.drive.positionDamper, driven);
        j.drive->SetTarget(ToBt(d.targetRotation));
        // False because the first constraint already settles whether the bodies collide.
        world->addConstraint(j.drive.get(), false);
    }
    // Sleeping bodies would not respond to the new joint, so both are woken.
    own->body->activate(true);
    if (other) other->body->activate(true);
    j.own = own;
    j.connected = other;
    return true;
}

// The world holds plain pointers, so each constraint is removed from it before going back to its
// pool. The own and connected pointers are left as they were and mean something only while
// constraint is set.
void BulletPhysicsBackend::TeardownJoint(JointProxy& j) {
    if (j.constraint) {
        world->removeConstraint(j.constraint.get());
        spareConstraints.Give(std::move(j.constraint));
    }
    if (j.cone) {
        world->removeConstraint(j.cone.get());
        spareCones.Give(std::move(j.cone));
    }
    if (j.drive) {
        world->removeConstraint(j.drive.get());
        spareDrives.Give(std::move(j.drive));
    }
    needsBuild = true;
}

// Has to run while the body still exists, since the constraints refer to its rigid body.
void BulletPhysicsBackend::TeardownJointsOf(const BodyProxy& b) {
    for (auto& j : joints)
        if (j->constraint && (j->own == &b || j->connected == &b)) TeardownJoint(*j);
}

// Changes the target in place without a rebuild, and returns false for a joint without a drive. A
// drive exists only while the joint is built, so own is valid here.
bool BulletPhysicsBackend::SetJointTarget(JointId id, const glm::quat& targetRotation) {
    JointProxy* j = jointIds.Get(id);
    if (!j || !j->drive) return false;
    j->drive->SetTarget(ToBt(targetRotation));
    j->own->body->activate(true);
    return true;
}

}  // namespace engine
