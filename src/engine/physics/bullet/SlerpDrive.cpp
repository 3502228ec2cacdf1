#include "engine/physics/bullet/SlerpDrive.h"

namespace engine {

SlerpDrive::SlerpDrive(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB,
                       btScalar spring, btScalar damper, const bool axes[3])
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b), frameA(frameA), frameB(frameB), spring(spring), damper(damper) {
    for (int i = 0; i < 3; ++i) {
        driven[i] = axes[i];
        rows += axes[i] ? 1 : 0;
    }
}

void SlerpDrive::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = rows;
    info->nub = 0;
}

void SlerpDrive::getInfo2(btConstraintInfo2* info) {
    btQuaternion ra = m_rbA.getCenterOfMassTransform().getRotation() * frameA.getRotation();
    btQuaternion rb = m_rbB.getCenterOfMassTransform().getRotation() * frameB.getRotation();
    // How far B's frame is turned past where it should be, as a rotation vector in world axes.
    btQuaternion error = rb * (ra * target).inverse();
    if (error.getW() < 0) error = -error;
    btVector3 v(error.getX(), error.getY(), error.getZ());
    btScalar s = v.length();
    btVector3 turn = s > SIMD_EPSILON ? v * (2 * btAtan2(s, error.getW()) / s) : btVector3(0, 0, 0);
    btMatrix3x3 axes(ra);
    btVector3 relative = m_rbB.getAngularVelocity() - m_rbA.getAngularVelocity();
    btScalar h = btScalar(1) / info->fps;
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        if (!driven[i]) continue;
        btVector3 axis = axes.getColumn(i);
        btScalar inverse = axis.dot(m_rbA.getInvInertiaTensorWorld() * axis) + axis.dot(m_rbB.getInvInertiaTensorWorld() * axis);
        int at = row++ * info->rowskip;
        if (!(inverse > SIMD_EPSILON)) {
            info->m_lowerLimit[at] = info->m_upperLimit[at] = 0;
            continue;
        }
        btScalar inertia = 1 / inverse;
        btScalar w = relative.dot(axis);
        // Implicit Euler on I·dw/dt = −k·angle − c·w: the speed this step ends with.
        btScalar next = (inertia * w - h * spring * turn.dot(axis)) / (inertia + h * damper + h * h * spring);
        btScalar impulse = inertia * (next - w);
        for (int k = 0; k < 3; ++k) {
            info->m_J1angularAxis[at + k] = -axis[k];
            info->m_J2angularAxis[at + k] = axis[k];
        }
        info->m_constraintError[at] = next;
        info->m_lowerLimit[at] = impulse < 0 ? impulse : 0;
        info->m_upperLimit[at] = impulse > 0 ? impulse : 0;
    }
}

}  // namespace engine
