/*
 * Describes a circle collider as a plain shape value, and calls GeometryChanged whenever its
 * radius is set.
 */
#include "engine/physics2d/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    radius = r;
    GeometryChanged();
}

Collider2DShape CircleCollider2D::Shape() const {
    Collider2DShape s;
    s.kind = Collider2DShape::Kind::Circle;
    s.offset = Offset();
    s.radius = radius;
    return s;
}

}  // namespace engine
