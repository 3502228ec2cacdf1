#pragma once
// Keeps the set of touching collider pairs from one step to the next and lists the pairs that began
// or stopped touching. A pair starts touching when a contact point comes within TOUCH_DISTANCE and
// stays touching while Bullet keeps any contact point for it. Private to the physics back-end.
#include <btBulletCollisionCommon.h>

#include <cstddef>

#include <cstdint>
#include <vector>

namespace engine {

class ColliderProxy;
class BodyProxy;

class ContactTracker {
public:
    static constexpr float TOUCH_DISTANCE = 0.01f;

    struct Pair {
        uint64_t key = 0;
        ColliderProxy* a = nullptr;  // the lower instance id
        ColliderProxy* b = nullptr;
        bool trigger = false;
        bool touching = false;
        const btPersistentManifold* manifold = nullptr;
        bool aIsBody0 = true;  // a is the manifold's first object
        uint32_t order = 0;    // place in the dispatcher's list, to order equal keys as they came
    };
    struct Change {
        Pair pair;
        bool began = true;
    };

    // Reads the dispatcher's manifolds; appends the pairs that began and ended touching, in key order.
    void Update(btDispatcher& dispatcher, std::vector<Change>& changes);
    // Forgets every pair of a collider that leaves the world; it gets no exit report.
    void Forget(const ColliderProxy* collider);
    void Clear() { touching.clear(); }
    void Reserve(size_t pairs) {
        touching.reserve(pairs);
        current.reserve(pairs);
        next.reserve(pairs);
    }
    // Collision objects that touch a collider of `body` (or `body` itself for a static collider's view).
    void TouchingObjects(const BodyProxy* body, std::vector<const btCollisionObject*>& out) const;
    const std::vector<Pair>& Touching() const { return touching; }

    // The collider behind a collision object's contact or hit, given the compound child index (or -1).
    static ColliderProxy* ColliderAt(const btCollisionObject* object, int childIndex);
    // The collision object a collider lives in.
    static const btCollisionObject* ObjectOf(const ColliderProxy* collider);

private:
    static uint64_t KeyOf(const ColliderProxy* x, const ColliderProxy* y);
    // Whether every contact point of the object is of one collider (it is no body of several parts).
    static bool OneCollider(const btCollisionObject* object);
    Pair& Add(ColliderProxy* c0, ColliderProxy* c1, bool touchingNow, const btPersistentManifold* manifold);
    void Collect(btDispatcher& dispatcher);

    std::vector<Pair> touching;  // sorted by key
    std::vector<Pair> current, next;
};

}  // namespace engine
