#pragma once
// Ray casts and body sweeps against the Bullet world. Private to the physics back-end.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

class BodyProxy;
class ColliderProxy;
class CollisionFilter;

class PhysicsQueries {
public:
    struct RayHit {
        float distance = 0;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};
        ColliderProxy* collider = nullptr;
        uint32_t order = 0;  // in the order Bullet reported it, to keep equal distances in that order
    };
    struct SweepHit {
        float fraction = 1;
        btVector3 normal{0, 0, 0};
        const btCollisionObject* object = nullptr;
    };

    PhysicsQueries(const btCollisionWorld& world, const CollisionFilter& filter) : world(world), filter(filter) {}

    // Hits along a normalised direction, nearest first; only the nearest unless `all`. Bullet does not
    // report a convex shape the ray starts inside.
    void Ray(const btVector3& origin, const btVector3& direction, float maxDistance, uint32_t layerMask,
             bool hitTriggers, bool all, std::vector<RayHit>& out) const;
    // First new obstacle met by `mover` going from `from` to `to` (centre-of-mass poses); objects in
    // `ignore` (already touching) are passed through.
    bool Sweep(const BodyProxy& mover, const btTransform& from, const btTransform& to,
               const std::vector<const btCollisionObject*>& ignore, SweepHit& hit) const;

    // World pose of a collider's shape.
    static btTransform ColliderPose(const ColliderProxy& c);

private:
    float ReachOf(const btVector3& origin) const;

    const btCollisionWorld& world;
    const CollisionFilter& filter;
};

}  // namespace engine
