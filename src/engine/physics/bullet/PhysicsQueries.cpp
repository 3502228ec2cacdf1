/*
 * Runs ray and sweep queries against the Bullet world and translates the hits into the back-end's
 * own records. Each query hands Bullet a callback that first rejects whole objects by layer,
 * trigger flag or ignore list, then judges each hit by itself. Ray fills a list sorted by
 * distance, while Sweep reduces the hits of all the mover's shapes to the earliest one.
 */
#include "engine/physics/bullet/PhysicsQueries.h"

#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/ContactTracker.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const CollisionFilter& filter, float length, uint32_t mask, bool triggers, bool all,
                std::vector<PhysicsQueries::RayHit>& out)
        : filter(filter), length(length), mask(mask), triggers(triggers), all(all), out(out) {}

    // A coarse test on the whole object. A body with several parts can pass through one part's
    // layer, so addSingleResult checks the part that was hit again.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        CollisionFilter::Info info = filter.Describe(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!info.solid || (info.trigger && !triggers)) return false;
        return (info.layerBits & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet puts the child's index in the triangle index. On a mesh it is a
        // real triangle, which does no harm because ColliderAt ignores the index for objects of a
        // single collider.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = ContactTracker::ColliderAt(r.m_collisionObject, child);
        // Returning the fraction unchanged skips this hit without shortening the ray, so colliders
        // behind it are still found.
        if (!c || !(c->LayerBit() & mask) || (c->trigger && !triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        PhysicsQueries::RayHit hit;
        // The fraction runs along the whole ray: 0.25 of a length of 40 is a distance of 10. This
        // is a true distance only if the direction has unit length.
        hit.distance = r.m_hitFraction * length;
        hit.normal = normal.fuzzyZero() ? normal : normal.normalized();
        hit.collider = c;
        if (all) {
            hit.order = static_cast<uint32_t>(out.size());
            out.push_back(hit);
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // keep going: every hit is wanted
        }
        if (out.empty())
            out.push_back(hit);
        else if (hit.distance < out[0].distance)
            out[0] = hit;
        m_collisionObject = r.m_collisionObject;
        // Shortens the ray to this hit, so Bullet can skip whatever lies farther away.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

private:
    const CollisionFilter& filter;
    float length;
    uint32_t mask;
    bool triggers;
    bool all;
    std::vector<PhysicsQueries::RayHit>& out;
};

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const CollisionFilter& filter, const BodyProxy& mover, const btTransform& from,
                  const btTransform& to, const std::vector<const btCollisionObject*>& ignore)
        : ClosestConvexResultCallback(from.getOrigin(), to.getOrigin()), filter(filter), mover(mover),
          motion(to.getOrigin() - from.getOrigin()), ignore(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The ignore list is searched from start to end for each candidate, so it should stay
        // short.
        if (std::find(ignore.begin(), ignore.end(), other) != ignore.end()) return false;
        return filter.SweepMayHit(&mover, other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Starting in contact is the narrow phase's business; moving away is no hit.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The normal points from the surface hit towards the mover. Falling along (0,-1,0) onto a
        // floor with normal (0,1,0) gives -1, a hit; sliding along (1,0,0) gives 0, no hit.
        // Without any translation there is no direction to judge by, so the hit stands.
        if (normal.dot(motion) >= 0 && !motion.fuzzyZero()) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const CollisionFilter& filter;
    const BodyProxy& mover;
    btVector3 motion;
    const std::vector<const btCollisionObject*>& ignore;
};

}  // namespace

// A part has no object of its own, so its pose follows from the body's mass frame. A collider with
// neither body nor object gets the identity.
btTransform PhysicsQueries::ColliderPose(const ColliderProxy& c) {
    if (c.state == ColliderProxy::State::Part && c.body && c.body->body)
        return c.body->body->getCenterOfMassTransform() * c.localPose;
    if (c.object) return c.object->getWorldTransform();
    return btTransform::getIdentity();
}

// The distance to the centre plus half the diagonal covers the farthest corner. For a box from -10
// to 10 on each axis and an origin at x 30, that is 30 + 17.32 + 1, about 48.32.
float PhysicsQueries::ReachOf(const btVector3& origin) const {
    // Far enough to leave everything in the world, yet short enough to keep float precision.
    btVector3 lo, hi;
    world.getBroadphase()->getBroadphaseAabb(lo, hi);
    if (lo.x() > hi.x()) return 1;
    btVector3 centre = (lo + hi) * 0.5f;
    return (origin - centre).length() + (hi - lo).length() * 0.5f + 1;
}

void PhysicsQueries::Ray(const btVector3& origin, const btVector3& direction, float maxDistance, uint32_t layerMask,
                         bool hitTriggers, bool all, std::vector<RayHit>& out) const {
    out.clear();
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (!(maxDistance > 0) || direction.fuzzyZero()) return;
    float length = std::isfinite(maxDistance) ? maxDistance : ReachOf(origin);
    btVector3 to = origin + direction * length;
    RayCallback cb(filter, length, layerMask, hitTriggers, all, out);
    world.rayTest(origin, to, cb);
    // Points are worked out from the distance here, once the final hits are known.
    for (RayHit& h : out) h.point = origin + direction * h.distance;
    // Ordered as a stable sort would, without the buffer a stable sort takes from the heap.
    std::sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
}

// Bullet sweeps one convex shape at a time, so each child of a compound gets its own sweep along
// the body's path. The poses are those of the mass frame, to which the child transforms are
// relative.
bool PhysicsQueries::Sweep(const BodyProxy& mover, const btTransform& from, const btTransform& to,
                           const std::vector<const btCollisionObject*>& ignore, SweepHit& hit) const {
    hit = SweepHit{};
    auto sweepShape = [&](const btCollisionShape* shape, const btTransform& local) {
        // Bullet can sweep only convex shapes, so other parts do not take part and cannot stop the
        // body.
        if (!shape->isConvex()) return;
        SweepCallback cb(filter, mover, from * local, to * local, ignore);
        world.convexSweepTest(static_cast<const btConvexShape*>(shape), from * local, to * local, cb);
        // Strictly less, so on a tie the earlier child's hit stays.
        if (cb.hasHit() && cb.m_closestHitFraction < hit.fraction) {
            hit.fraction = cb.m_closestHitFraction;
            hit.normal = cb.m_hitNormalWorld;
            hit.object = cb.m_hitCollisionObject;
        }
    };
    if (mover.compound) {
        for (int i = 0; i < mover.compound->getNumChildShapes(); ++i)
            sweepShape(mover.compound->getChildShape(i), mover.compound->getChildTransform(i));
    } else if (!mover.parts.empty()) {
        sweepShape(mover.body->getCollisionShape(), btTransform::getIdentity());
    }
    return hit.object != nullptr;
}

}  // namespace engine
