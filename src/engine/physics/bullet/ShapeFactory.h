#pragma once
// Builds Bullet shapes from collider geometry and the object's scale. Private to the physics back-end.
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Spares.h"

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
    // The shape is centred on the collider's frame (its center is applied by the caller), and made in
    // the storage of a spare shape of its kind when there is one.
    Built Make(const ColliderShape& geometry, const glm::vec3& scale);
    // Keeps a shape no longer used for the next one of its kind.
    void Give(std::unique_ptr<btCollisionShape> shape);

private:
    Spares<btBoxShape> boxes;
    Spares<btSphereShape> spheres;
    Spares<btCapsuleShapeX> capsulesX;
    Spares<btCapsuleShape> capsulesY;
    Spares<btCapsuleShapeZ> capsulesZ;
};

}  // namespace engine
