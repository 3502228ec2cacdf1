/*
 * Turns Bullet's contact manifolds into a sorted list of collider pairs and compares it with the
 * list kept from the previous step. Collect fills the list for this step with one entry per pair,
 * and Update walks both lists side by side to report what began and what ended. Both lists must
 * stay sorted by key for that walk to work. Pairs hold raw collider pointers, so a collider has to
 * be forgotten before its record goes away.
 */
#include "engine/physics/bullet/ContactTracker.h"

#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/ColliderProxy.h"

#include <algorithm>

namespace engine {

// Gives the same key for both argument orders: ids 7 and 3 give 3 in the upper 32 bits and 7 in
// the lower. The ids are compared as signed numbers before the casts, just as Add picks a and b.
uint64_t ContactTracker::KeyOf(const ColliderProxy* x, const ColliderProxy* y) {
    auto lo = static_cast<uint32_t>(std::min(x->id, y->id));
    auto hi = static_cast<uint32_t>(std::max(x->id, y->id));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

// The child index counts only for a compound body, where it indexes parts directly, so parts must
// be in the same order as the compound's children. A lone part is returned whatever the index
// says.
ColliderProxy* ContactTracker::ColliderAt(const btCollisionObject* object, int childIndex) {
    auto* p = static_cast<ProxyBase*>(object->getUserPointer());
    if (!p) return nullptr;
    if (p->kind == ProxyBase::Kind::Collider) return static_cast<ColliderProxy*>(p);
    auto* body = static_cast<BodyProxy*>(p);
    if (body->parts.empty()) return nullptr;
    if (!body->compound) return body->parts[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(body->parts.size())) return nullptr;
    return body->parts[childIndex];
}

// A part lives in its body's rigid body, while other states use their own object. The result is
// null for a part whose body is not built and for a collider that has no object.
const btCollisionObject* ContactTracker::ObjectOf(const ColliderProxy* c) {
    if (c->state == ColliderProxy::State::Part) return c->body && c->body->body ? c->body->body.get() : nullptr;
    return c->object.get();
}

bool ContactTracker::OneCollider(const btCollisionObject* object) {
    auto* p = static_cast<ProxyBase*>(object->getUserPointer());
    return !p || p->kind == ProxyBase::Kind::Collider || !static_cast<BodyProxy*>(p)->compound;
}

// The returned reference points into current and holds only until the next Add, which may move the
// vector's storage.
ContactTracker::Pair& ContactTracker::Add(ColliderProxy* c0, ColliderProxy* c1, bool touchingNow,
                                          const btPersistentManifold* manifold) {
    Pair& p = current.emplace_back();
    p.key = KeyOf(c0, c1);
    p.aIsBody0 = c0->id < c1->id;
    p.a = p.aIsBody0 ? c0 : c1;
    p.b = p.aIsBody0 ? c1 : c0;
    p.trigger = c0->trigger || c1->trigger;
    p.touching = touchingNow;
    p.manifold = manifold;
    p.order = static_cast<uint32_t>(current.size() - 1);
    return p;
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    current.clear();
    int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        int points = manifold->getNumContacts();
        // Bullet can keep a manifold with no points while two bounding boxes overlap; that is no
        // contact.
        if (points == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        if (OneCollider(o0) && OneCollider(o1)) {
            // Every point is of the same two colliders: one pair, touching when any point is near.
            ColliderProxy* c0 = ColliderAt(o0, -1);
            ColliderProxy* c1 = ColliderAt(o1, -1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool touchingNow = false;
            for (int k = 0; k < points && !touchingNow; ++k)
                touchingNow = manifold->getContactPoint(k).getDistance() <= TOUCH_DISTANCE;
            Add(c0, c1, touchingNow, manifold);
            continue;
        }
        Pair* last = nullptr;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = manifold->getContactPoint(k);
            ColliderProxy* c0 = ColliderAt(o0, pt.m_index0);
            ColliderProxy* c1 = ColliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool touchingNow = pt.getDistance() <= TOUCH_DISTANCE;
            // Neighbouring points often belong to the same two colliders, so they are folded into
            // the latest entry in either order. Repeats further apart are merged after the sort.
            if (last && ((last->a == c0 && last->b == c1) || (last->a == c1 && last->b == c0))) {
                last->touching = last->touching || touchingNow;
                continue;
            }
            last = &Add(c0, c1, touchingNow, manifold);
        }
    }
    // Ordered as a stable sort would, without the buffer a stable sort takes from the heap each step.
    std::sort(current.begin(), current.end(),
              [](const Pair& x, const Pair& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
    // One entry per pair; a touching manifold is the one whose points get reported.
    size_t out = 0;
    // Compacts in place: out never passes i, so no unread entry is overwritten. If a key has a
    // distant manifold at order 0 and a touching one at order 4, the entry kept takes the manifold
    // and aIsBody0 of the second, since the two belong together.
    for (size_t i = 0; i < current.size(); ++i) {
        if (out > 0 && current[out - 1].key == current[i].key) {
            Pair& kept = current[out - 1];
            if (!kept.touching && current[i].touching) {
                kept.manifold = current[i].manifold;
                kept.aIsBody0 = current[i].aIsBody0;
            }
            kept.touching = kept.touching || current[i].touching;
        } else {
            current[out++] = current[i];
        }
    }
    current.resize(out);
}

// Merges two sorted lists. With keys 5 and 9 from the last step and 5 and 7 now, 5 is carried over
// in silence, 7 is reported as begun if it touches, and 9 is reported as ended.
void ContactTracker::Update(btDispatcher& dispatcher, std::vector<Change>& changes) {
    Collect(dispatcher);
    next.clear();
    size_t i = 0, j = 0;
    while (i < touching.size() || j < current.size()) {
        if (j == current.size() || (i < touching.size() && touching[i].key < current[j].key)) {
            Pair ended = touching[i];
            ended.manifold = nullptr;  // may be gone already
            changes.push_back({ended, false});
            ++i;
        } else if (i == touching.size() || current[j].key < touching[i].key) {
            // A new pair that is near but not yet touching is dropped here, and is looked at
            // afresh next step.
            if (current[j].touching) {
                changes.push_back({current[j], true});
                next.push_back(current[j]);
            }
            ++j;
        } else {
            // Carried over even if no point is within TOUCH_DISTANCE now, so a pair hovering
            // around that distance does not flicker. The new copy is stored because the old
            // manifold pointer may be stale.
            next.push_back(current[j]);
            ++i;
            ++j;
        }
    }
    // Swapping keeps both buffers, so their capacity serves the next step.
    touching.swap(next);
}

// Removal keeps the remaining pairs in order, which Update relies on.
void ContactTracker::Forget(const ColliderProxy* c) {
    std::erase_if(touching, [c](const Pair& p) { return p.a == c || p.b == c; });
}

// Only pairs where the body's side is a solid part count, not those of its triggers. An object
// appears once per touching pair, so out may hold duplicates, and it is appended to without being
// cleared.
void ContactTracker::TouchingObjects(const BodyProxy* body, std::vector<const btCollisionObject*>& out) const {
    for (const Pair& p : touching) {
        const ColliderProxy* other = nullptr;
        if (p.a->body == body && p.a->state == ColliderProxy::State::Part)
            other = p.b;
        else if (p.b->body == body && p.b->state == ColliderProxy::State::Part)
            other = p.a;
        if (!other) continue;
        if (const btCollisionObject* o = ObjectOf(other)) out.push_back(o);
    }
}

}  // namespace engine
