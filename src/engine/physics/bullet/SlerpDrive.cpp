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
    btScalar h = btScalar(1) / info->fps;
    // A soft constraint (as ODE's and Box2D's): J·v = −(β/h)·angle − γ·λ, with β and γ from the spring
    // and damper, is the spring-damper integrated implicitly, external forces included.
    btScalar stiffness = h * spring + damper;
    btScalar beta = stiffness > 0 ? h * spring / stiffness : 0;
    btScalar gamma = stiffness > 0 ? btScalar(1) / (h * stiffness) : 0;
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        if (!driven[i]) continue;
        btVector3 axis = axes.getColumn(i);
        btScalar inverse = axis.dot(m_rbA.getInvInertiaTensorWorld() * axis) + axis.dot(m_rbB.getInvInertiaTensorWorld() * axis);
        int at = row++ * info->rowskip;
        if (!(inverse > SIMD_EPSILON) || !(stiffness > 0)) {
            info->m_lowerLimit[at] = info->m_upperLimit[at] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            info->m_J1angularAxis[at + k] = -axis[k];
            info->m_J2angularAxis[at + k] = axis[k];
        }
        info->m_constraintError[at] = -beta * info->fps * turn.dot(axis);
        // The solver takes its compliance per unit of the row's effective mass.
        info->cfm[at] = gamma / inverse;
    }
}

}  // namespace engine
