/*
 * Turns a collider's description and scale into a Bullet shape with its volume, and takes shapes
 * back when they are no longer needed. Make and Give use one store per concrete shape type, so a
 * shape must return to the store that matches the type it was made as. Sizes are made positive and
 * kept above a small minimum first, so mirrored or flat scales still give a usable shape.
 */
#include "engine/physics/bullet/ShapeFactory.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float MIN_EXTENT = 1e-4f;
constexpr float PI = 3.14159265358979f;
}  // namespace

ShapeFactory::Built ShapeFactory::Make(const ColliderShape& g, const glm::vec3& scale) {
    glm::vec3 s = glm::abs(scale);
    Built out;
    switch (g.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet boxes take half extents: a size of 2 at scale -3 gives a half extent of 3.
            glm::vec3 half = glm::max(glm::abs(g.size) * s * 0.5f, glm::vec3(MIN_EXTENT));
            out.shape = boxes.Make(btVector3(half.x, half.y, half.z));
            out.volume = 8 * half.x * half.y * half.z;
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 at scale
            // (1, 2, 3) becomes 1.5.
            float r = std::max(std::abs(g.radius) * std::max({s.x, s.y, s.z}), MIN_EXTENT);
            out.shape = spheres.Make(r);
            out.volume = 4.f / 3.f * PI * r * r * r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(g.direction, 0, 2);
            // The radius follows the larger scale of the two axes across the capsule; its own axis
            // scales only the height.
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(std::abs(g.radius) * across, MIN_EXTENT);
            // A capsule shorter than its two caps is a sphere.
            float cylinder = std::max(std::abs(g.height) * s[axis] - 2 * r, 0.f);
            if (axis == 0)
                out.shape = capsulesX.Make(r, cylinder);
            else if (axis == 1)
                out.shape = capsulesY.Make(r, cylinder);
            else
                out.shape = capsulesZ.Make(r, cylinder);
            // Cylinder plus two half spheres: a height of 2 and radius of 0.5 leave a cylinder of
            // 1 and a volume of about 1.31.
            out.volume = PI * r * r * (cylinder + 4.f / 3.f * r);
            break;
        }
    }
    return out;
}

// Takes ownership; null is ignored. The base pointer is released and wrapped again as its concrete
// type.
void ShapeFactory::Give(std::unique_ptr<btCollisionShape> shape) {
    if (!shape) return;
    btCollisionShape* s = shape.release();
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: boxes.Give(std::unique_ptr<btBoxShape>(static_cast<btBoxShape*>(s))); return;
        case SPHERE_SHAPE_PROXYTYPE: spheres.Give(std::unique_ptr<btSphereShape>(static_cast<btSphereShape*>(s))); return;
        case CAPSULE_SHAPE_PROXYTYPE: {
            // All three capsule classes share one shape type, so the axis tells which store it
            // belongs to.
            int axis = static_cast<btCapsuleShape*>(s)->getUpAxis();
            if (axis == 0)
                capsulesX.Give(std::unique_ptr<btCapsuleShapeX>(static_cast<btCapsuleShapeX*>(s)));
            else if (axis == 2)
                capsulesZ.Give(std::unique_ptr<btCapsuleShapeZ>(static_cast<btCapsuleShapeZ*>(s)));
            else
                capsulesY.Give(std::unique_ptr<btCapsuleShape>(static_cast<btCapsuleShape*>(s)));
            return;
        }
        default: delete s; return;
    }
}

}  // namespace engine
