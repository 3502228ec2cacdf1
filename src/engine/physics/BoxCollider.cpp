/*
 * Stores a box's size and describes it as a ColliderShape, announcing each size change through
 * GeometryChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& s) {
    size = s;
    GeometryChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = Center();
    s.size = size;
    return s;
}

}  // namespace engine
