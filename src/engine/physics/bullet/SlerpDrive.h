#pragma once
// A spring-damper turning one body's joint frame toward a target rotation relative to the other's,
// about the joint's free axes together (not angle by angle). Integrated implicitly, as a soft
// constraint, so a stiff drive on a light bone stays stable. Private to the physics back-end.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

class SlerpDrive : public btTypedConstraint {
public:
    // Frames in each body's centre-of-mass frame; `driven` lists the joint axes (x, y, z) it turns.
    SlerpDrive(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB, btScalar spring,
               btScalar damper, const bool driven[3]);

    // Rotation of B's frame relative to A's it seeks, in A's frame.
    void SetTarget(const btQuaternion& q) { target = q; }

    // The same drive, with its target, between two other bodies (a copy of the world, for comparison).
    std::unique_ptr<SlerpDrive> CopyFor(btRigidBody& a, btRigidBody& b) const {
        auto copy = std::make_unique<SlerpDrive>(a, b, frameA, frameB, spring, damper, driven);
        copy->target = target;
        return copy;
    }

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    btTransform frameA, frameB;
    btQuaternion target = btQuaternion::getIdentity();
    btScalar spring, damper;
    bool driven[3];
    int rows = 0;
};

}  // namespace engine
