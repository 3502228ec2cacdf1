/*
 * Describes the sphere by its unscaled radius and centre, and calls GeometryChanged after storing
 * a new radius.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float r) {
    radius = r;
    GeometryChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = Center();
    s.radius = radius;
    return s;
}

}  // namespace engine
