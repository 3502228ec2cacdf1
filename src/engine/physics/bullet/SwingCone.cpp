#include "engine/physics/bullet/SwingCone.h"


#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr btScalar MIN_SWING = btScalar(1e-3);
// The row is kept this close to the cone (radians) too, so a fast swing stops at it, not past it.
constexpr btScalar MARGIN = btScalar(0.25);
}

SwingCone::SwingCone(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB,
                     btScalar swing1, btScalar swing2)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b), frameA(frameA), frameB(frameB),
      swing1(std::max(swing1, MIN_SWING)), swing2(std::max(swing2, MIN_SWING)) {}

btScalar SwingCone::Excess(btVector3& axis) const {
    btMatrix3x3 basisA = m_rbA.getCenterOfMassTransform().getBasis() * frameA.getBasis();
    btMatrix3x3 basisB = m_rbB.getCenterOfMassTransform().getBasis() * frameB.getBasis();
    btVector3 a = basisA.getColumn(0), b = basisB.getColumn(0);
    btVector3 cross = a.cross(b);
    btScalar s = cross.length();
    btScalar angle = btAtan2(s, a.dot(b));
    // Turned straight back, any axis across will do: take the frame's y.
    axis = s > SIMD_EPSILON ? cross / s : basisA.getColumn(1);
    // The cone's reach along this direction: the ellipse with semi-axes swing1 (about y) and swing2 (about z).
    btScalar ny = axis.dot(basisA.getColumn(1)) / swing1;
    btScalar nz = axis.dot(basisA.getColumn(2)) / swing2;
    btScalar reach = btScalar(1) / std::sqrt(ny * ny + nz * nz);
    return angle - reach;
}

void SwingCone::getInfo1(btConstraintInfo1* info) {
    btVector3 axis;
    info->m_numConstraintRows = Excess(axis) > -MARGIN ? 1 : 0;
    info->nub = 0;
}

void SwingCone::getInfo2(btConstraintInfo2* info) {
    btVector3 axis;
    btScalar excess = Excess(axis);
    if (excess <= -MARGIN) return;
    // J·v = (ωA − ωB)·axis; a positive impulse turns B back toward A's axis and never pulls it out.
    // Inside the cone the swing may close the rest of the gap in this step and no more.
    for (int i = 0; i < 3; ++i) {
        info->m_J1angularAxis[i] = axis[i];
        info->m_J2angularAxis[i] = -axis[i];
    }
    info->m_constraintError[0] = info->fps * (excess > 0 ? info->erp : btScalar(1)) * excess;
    info->m_lowerLimit[0] = 0;
    info->m_upperLimit[0] = SIMD_INFINITY;
}

}  // namespace engine
