// Bullet's manifolds to contact and trigger reports.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"
#include "engine/physics/bullet/Poses.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

#include <vector>

namespace engine {

glm::vec3 PhysicsWorldImpl::VelocityOf(const ColliderProxy& c) const {
    if (!c.body || !c.body->body) return glm::vec3(0);
    if (c.body->IsKinematic()) return ToGlm(c.body->body->getLinearVelocity());
    return ToGlm(c.body->preStepVelocity);
}

void PhysicsWorldImpl::FillContacts(const ContactTracker::Pair& pair, bool aSide, Collision& out) const {
    const btPersistentManifold* m = pair.manifold;
    if (!m) return;
    ColliderProxy* self = aSide ? pair.a : pair.b;
    for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        ColliderProxy* c0 = ContactTracker::ColliderAt(m->getBody0(), pt.m_index0);
        ColliderProxy* c1 = ContactTracker::ColliderAt(m->getBody1(), pt.m_index1);
        if (!((c0 == pair.a && c1 == pair.b) || (c0 == pair.b && c1 == pair.a))) continue;
        ContactPoint cp;
        cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from the second object toward the first.
        cp.normal = ToGlm(c0 == self ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
        cp.separation = pt.getDistance();
        cp.thisCollider = self->collider;
        cp.otherCollider = (c0 == self ? c1 : c0)->collider;
        out.contacts.push_back(cp);
    }
}

void PhysicsWorldImpl::AddDeliveries(const ContactTracker::Change& change, ReportBuffers& out) {
    const ContactTracker::Pair& pair = change.pair;
    for (int side = 0; side < 2; ++side) {
        ColliderProxy* self = side == 0 ? pair.a : pair.b;
        ColliderProxy* other = side == 0 ? pair.b : pair.a;
        Delivery d{};
        d.collision = !pair.trigger;
        d.enter = change.began;
        d.self = self->collider;
        d.selfId = self->id;
        d.other = other->collider;
        d.otherId = other->id;
        // The collider's object hears it, and so does its body's object when that is another one.
        GameObject* own = self->collider->gameObject();
        d.receivers[d.receiverCount++] = own;
        if (self->body && self->body->rigidbody->gameObject() != own)
            d.receivers[d.receiverCount++] = self->body->rigidbody->gameObject();
        for (int i = 0; i < d.receiverCount; ++i) d.receiverIds[i] = d.receivers[i]->GetInstanceID();
        if (d.collision) {
            if (out.used == out.collisions.size()) {
                // Room for a whole manifold's points, so a kept report never grows again.
                out.collisions.emplace_back().contacts.reserve(MANIFOLD_CACHE_SIZE);
            }
            d.collisionIndex = out.used++;
            Collision& c = out.collisions[d.collisionIndex];
            c.collider = other->collider;
            c.rigidbody = other->body ? other->body->rigidbody : nullptr;
            c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->collider->gameObject();
            c.transform = c.gameObject->transform();
            c.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
            c.contacts.clear();  // keeps its room for the next report
            if (change.began) FillContacts(pair, side == 0, c);
        }
        out.deliveries.push_back(d);
    }
}

void PhysicsWorldImpl::Report() {
    changes.clear();
    contacts.Update(*dispatcher, changes);
    if (changes.empty()) return;
    if (reportDepth == reportBuffers.size()) reportBuffers.push_back(std::make_unique<ReportBuffers>());
    ReportBuffers& batch = *reportBuffers[reportDepth];
    struct Depth {
        size_t& depth;
        explicit Depth(size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(reportDepth);
    batch.deliveries.clear();
    batch.used = 0;
    // Everything is read out of Bullet first: a report may change the world.
    for (const auto& change : changes) AddDeliveries(change, batch);
    const std::vector<Collision>& batchCollisions = batch.collisions;
    for (const Delivery& d : batch.deliveries) {
        if (Object::FindById(d.selfId) != d.self || Object::FindById(d.otherId) != d.other) continue;
        if (!RecordOf(d.self)) continue;  // taken out of the world by an earlier report
        for (int i = 0; i < d.receiverCount; ++i) {
            GameObject* go = d.receivers[i];
            if (Object::FindById(d.receiverIds[i]) != go || !go->ActiveInHierarchy()) continue;
            if (d.collision) {
                const Collision& c = batchCollisions[d.collisionIndex];
                d.enter ? go->SendCollisionEnter(c) : go->SendCollisionExit(c);
            } else {
                d.enter ? go->SendTriggerEnter(d.other) : go->SendTriggerExit(d.other);
            }
        }
    }
}

}  // namespace engine
