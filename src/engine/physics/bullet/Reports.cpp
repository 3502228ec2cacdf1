// Bullet's manifolds to the contact changes of a step.
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletPhysicsBackend.h"

namespace engine {

// Without a built body the velocity is zero. A kinematic body gives its current velocity; a
// dynamic one gives the value saved before the step, since the solver has already changed the
// current one by the time contacts are read.
btVector3 BulletPhysicsBackend::VelocityOf(const ColliderProxy& c) const {
    if (!c.body || !c.body->body) return btVector3(0, 0, 0);
    if (c.body->IsKinematic()) return c.body->body->getLinearVelocity();
    return c.body->preStepVelocity;
}

// Appends the pair's points to the shared contactList and records them as a range: with 5 points
// already there and 2 added, firstContact is 5 and the count grows by 2. Without a manifold the
// range is empty.
void BulletPhysicsBackend::FillContacts(const ContactTracker::Pair& pair, ContactChange& out) {
    const btPersistentManifold* m = pair.manifold;
    out.firstContact = contactList.size();
    if (!m) return;
    for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        ColliderProxy* c0 = ContactTracker::ColliderAt(m->getBody0(), pt.m_index0);
        ColliderProxy* c1 = ContactTracker::ColliderAt(m->getBody1(), pt.m_index1);
        // One manifold covers two whole objects, so a compound body can mix points of several
        // collider pairs in it. Bullet may also list the pair either way round.
        if (!((c0 == pair.a && c1 == pair.b) || (c0 == pair.b && c1 == pair.a))) continue;
        ShapeContact cp;
        cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from the second object toward the first.
        cp.normalOnA = ToGlm(c0 == pair.a ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
        // Negative when the shapes overlap.
        cp.separation = pt.getDistance();
        contactList.push_back(cp);
        ++out.contactCount;
    }
}

void BulletPhysicsBackend::CollectChanges() {
    changes.clear();
    contacts.Update(*dispatcher, changes);
    for (const ContactTracker::Change& change : changes) {
        const ContactTracker::Pair& pair = change.pair;
        ContactChange c;
        c.a = pair.a->handle;
        c.b = pair.b->handle;
        c.began = change.began;
        c.trigger = pair.trigger;
        c.velocityA = ToGlm(VelocityOf(*pair.a));
        c.velocityB = ToGlm(VelocityOf(*pair.b));
        c.firstContact = contactList.size();
        // Only a solid contact that has just begun carries points; triggers and endings keep an
        // empty range.
        if (change.began && !pair.trigger) FillContacts(pair, c);
        changeList.push_back(c);
    }
}

}  // namespace engine
