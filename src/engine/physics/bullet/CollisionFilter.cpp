/*
 * Answers which collision objects may meet by turning each object's user pointer into a body or
 * collider record and testing one side's collide mask against the other's layer bits. The
 * broadphase and sweeps ask about whole objects; while a StepScope lives, Bullet's compound
 * algorithms also ask about each pair of child shapes. Those child callbacks are plain globals, so
 * the scope puts its filter in a file-level pointer and restores all three values when it ends.
 */
#include "engine/physics/bullet/CollisionFilter.h"

#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/ColliderProxy.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace engine {

namespace {
// The filter of the step that is running (Bullet's child callbacks carry no context).
const CollisionFilter* activeFilter = nullptr;
}  // namespace

CollisionFilter::Info CollisionFilter::Describe(const btCollisionObject* object) const {
    Info info;
    auto* p = static_cast<const ProxyBase*>(object->getUserPointer());
    // An object without a record keeps the default Info, which is not solid, so ShouldPair and
    // SweepMayHit both refuse it.
    if (!p) return info;
    if (p->kind == ProxyBase::Kind::Body) {
        auto* b = static_cast<const BodyProxy*>(p);
        info.body = b;
        info.layerBits = b->layerBits;
        info.collideMask = b->collideMask;
        info.solid = !b->parts.empty();
    } else {
        auto* c = static_cast<const ColliderProxy*>(p);
        info.body = c->body;
        info.layerBits = c->LayerBit();
        info.collideMask = table->Mask(c->layer);
        info.trigger = c->trigger;
        info.solid = true;
    }
    return info;
}

bool CollisionFilter::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    Info ia = Describe(a), ib = Describe(b);
    if (!ia.solid || !ib.solid) return false;
    if (!ia.body && !ib.body) return false;  // static against static
    if (ia.body == ib.body) return false;    // a body and its own triggers
    // Only a's mask is read, so the order of a and b makes no difference only while the layer
    // table is symmetric.
    return (ia.collideMask & ib.layerBits) != 0;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                      static_cast<const btCollisionObject*>(p1->m_clientObject));
}

bool CollisionFilter::SweepMayHit(const BodyProxy* mover, const btCollisionObject* other) const {
    Info io = Describe(other);
    if (!io.solid || io.trigger || io.body == mover) return false;
    if (mover->body && !mover->body->checkCollideWith(other)) return false;  // joined, collision off
    return (mover->collideMask & io.layerBits) != 0;
}

// Lets the pair through when no step is running or a shape has no record, leaving the decision to
// the broadphase test.
bool CollisionFilter::ChildPair(const btCollisionShape* s0, const btCollisionShape* s1) {
    if (!activeFilter) return true;
    auto* c0 = static_cast<const ColliderProxy*>(s0->getUserPointer());
    auto* c1 = static_cast<const ColliderProxy*>(s1->getUserPointer());
    if (!c0 || !c1) return true;
    return activeFilter->Table().Collides(c0->layer, c1->layer);
}

// The old values are saved in the initialisers, before the body overwrites them, so nested scopes
// unwind correctly. Only the filter's address is kept: it must outlive the scope.
CollisionFilter::StepScope::StepScope(const CollisionFilter& filter)
    : previousFilter(activeFilter),
      previousChild(gCompoundChildShapePairCallback),
      previousCompound(gCompoundCompoundChildShapePairCallback) {
    activeFilter = &filter;
    gCompoundChildShapePairCallback = &CollisionFilter::ChildPair;
    gCompoundCompoundChildShapePairCallback = &CollisionFilter::ChildPair;
}

CollisionFilter::StepScope::~StepScope() {
    activeFilter = previousFilter;
    gCompoundChildShapePairCallback = previousChild;
    gCompoundCompoundChildShapePairCallback = previousCompound;
}

}  // namespace engine
