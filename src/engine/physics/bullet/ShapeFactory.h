#pragma once
// Builds Bullet shapes from collider geometry and the object's scale. Private to the physics back-end.
#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include <memory>

namespace engine {

class ShapeFactory {
public:
    struct Built {
        std::unique_ptr<btConvexShape> shape;
        float volume = 0;
    };
    // The shape is centred on the collider's frame (its center is applied by the caller).
    static Built Make(const ColliderShape& geometry, const glm::vec3& scale);
};

}  // namespace engine
