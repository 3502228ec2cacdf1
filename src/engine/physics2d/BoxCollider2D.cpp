/*
 * Describes a box collider as a plain shape value, and calls GeometryChanged whenever its size is
 * set.
 */
#include "engine/physics2d/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(const glm::vec2& s) {
    size = s;
    GeometryChanged();
}

Collider2DShape BoxCollider2D::Shape() const {
    Collider2DShape s;
    s.kind = Collider2DShape::Kind::Box;
    s.offset = Offset();
    s.size = size;
    return s;
}

}  // namespace engine
