#pragma once
// Poses shared by the parts of the Bullet world. Private to the physics back-end.
#include "engine/physics/bullet/BulletMath.h"

#include <LinearMath/btTransform.h>

#include <cmath>

namespace engine {

inline bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

}  // namespace engine
