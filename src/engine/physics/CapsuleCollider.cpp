/*
 * Stores a capsule's dimensions and describes them as a ColliderShape, announcing each change
 * through GeometryChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float r) {
    radius = r;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height = h;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // An axis out of range is clamped, not refused: -1 gives x and 5 gives z.
    direction = std::clamp(axis, 0, 2);
    GeometryChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = Center();
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace engine
