#pragma once
// An elliptic cone limit on the swing of a joint: the angle between the two frames' x axes may not
// pass swing1 toward the frames' y-about rotation and swing2 toward the z-about rotation, with an
// ellipse between. One angular row, only near or outside the cone. Private to the physics back-end.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

class SwingCone : public btTypedConstraint {
public:
    // Frames in each body's centre-of-mass frame; limits in radians.
    SwingCone(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB, btScalar swing1,
              btScalar swing2);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

    // The same cone between two other bodies (a copy of the world, for comparison).
    std::unique_ptr<SwingCone> CopyFor(btRigidBody& a, btRigidBody& b) const {
        return std::make_unique<SwingCone>(a, b, frameA, frameB, swing1, swing2);
    }

    // How far the swing is beyond the cone now (radians; 0 or less inside), and about which world axis.
    btScalar Excess(btVector3& axis) const;

private:
    btTransform frameA, frameB;
    btScalar swing1, swing2;
};

}  // namespace engine
