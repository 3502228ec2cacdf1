// The step: transforms moved by game code go into the simulation, one fixed step runs, bodies are
// written back to their transforms, and the contacts that began or ended are reported.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointBase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
Pose ColliderWorldPose(const Collider* c) {
    const Transform* t = c->transform();
    return {t->TransformPoint(c->Shape().center), t->Rotation()};
}
}  // namespace

void PhysicsWorld::PhysicsStep(float dt) {
    if (!(dt > 0)) return;
    SyncStructure();
    Flush();
    PushBodies();
    backend->Step(dt);
    PullBodies();
    Report();
}

void PhysicsWorld::SyncStructure() {
    // Layers changed by game code.
    for (auto& c : colliders) {
        int layer = c->collider->gameObject()->Layer();
        if (layer == c->layer || c->state == ShapeRecord::State::Unresolved) continue;
        c->layer = layer;
        backend->SetShapeLayer(c->sim, layer);
    }
    // Static colliders moved or scaled by game code.
    for (auto& c : colliders) {
        if (c->state != ShapeRecord::State::Static) continue;
        Transform* t = c->collider->transform();
        uint64_t v = t->Version();
        if (v == c->syncedVersion) continue;
        c->syncedVersion = v;
        if (t->LossyScale() != c->builtScale) {
            Unresolve(*c);
            continue;
        }
        if (!backend->MoveStaticShape(c->sim, ColliderWorldPose(c->collider)))
            Log::Warning("\"" + t->gameObject()->Name() + "\" was moved to a non-finite place; its collider stays put");
    }
    // Parts moved within their body, or rescaled.
    for (auto& b : bodies) {
        if (!b->built) continue;
        uint64_t v = b->transform->Version();
        bool bodyMoved = v != b->syncedVersion;
        auto check = [&](std::vector<ShapeRecord*>& list) {
            for (size_t i = 0; i < list.size(); ++i) {
                ShapeRecord* p = list[i];
                Transform* pt = p->collider->transform();
                if (bodyMoved && pt->LossyScale() != p->builtScale) {
                    Unresolve(*p);
                    --i;
                    continue;
                }
                if (pt != b->transform && pt->Version() - v != p->syncedVersion) b->shapeDirty = true;
            }
        };
        check(b->parts);
        check(b->triggers);
        if (b->shapeDirty) dirty = true;
    }
}

void PhysicsWorld::PushBodies() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.built) continue;
        Transform* t = b.transform;
        if (t->Version() == b.syncedVersion) continue;
        // Moved by game code: go there, stopping at the first new obstacle on the way.
        Pose reached;
        switch (backend->MoveBody(b.sim, {t->Position(), t->Rotation()}, reached)) {
            case MoveResult::Moved: break;
            case MoveResult::Stopped: t->SetPositionAndRotation(reached.position, reached.rotation); break;
            case MoveResult::Refused:
                // A transform gone to infinity or NaN is not followed; the body stays where it was.
                Log::Warning("\"" + t->gameObject()->Name() + "\" was moved to a non-finite place; its body stays put");
                t->SetPositionAndRotation(reached.position, reached.rotation);
                break;
        }
        b.syncedVersion = t->Version();
    }
    for (auto& j : joints) {
        if (!j->driveDirty) continue;
        if (backend->SetJointTarget(j->sim, j->joint->Describe().targetRotation)) j->driveDirty = false;
    }
}

void PhysicsWorld::PullBodies() {
    // Bodies share parents (a level's props, a ragdoll's bones): each parent's frame is worked out
    // once, and again only when a body written before moved it.
    const Transform* frameOf = nullptr;
    uint64_t frameVersion = 0;
    Transform::ParentFrame frame;
    for (BodyRecord* b : pullOrder) {
        if (!b->built) continue;
        // A nested body is written even at rest: its parent's write moved it along.
        Pose pose;
        if (!backend->ReadBodyPose(b->sim, b->nested, pose)) continue;
        Transform* t = b->transform;
        if (const Transform* parent = t->Parent()) {
            uint64_t v = parent->Version();
            if (parent != frameOf || v != frameVersion) {
                frame = t->FrameOfParent();
                frameOf = parent;
                frameVersion = v;
            }
            t->SetPositionAndRotation(pose.position, pose.rotation, frame);
        } else {
            t->SetPositionAndRotation(pose.position, pose.rotation);
        }
        b->syncedVersion = t->Version();
    }
}

void PhysicsWorld::AddDeliveries(const ContactChange& change, ReportBuffers& out) {
    ShapeRecord* a = RecordOfSim(change.a);
    ShapeRecord* b = RecordOfSim(change.b);
    if (!a || !b) return;
    const std::vector<ShapeContact>& points = backend->Contacts();
    for (int side = 0; side < 2; ++side) {
        ShapeRecord* self = side == 0 ? a : b;
        ShapeRecord* other = side == 0 ? b : a;
        Delivery d{};
        d.collision = !change.trigger;
        d.enter = change.began;
        d.self = self->collider;
        d.selfId = self->collider->GetInstanceID();
        d.other = other->collider;
        d.otherId = other->collider->GetInstanceID();
        // The collider's object hears it, and so does its body's object when that is another one.
        GameObject* own = self->collider->gameObject();
        d.receivers[d.receiverCount++] = own;
        if (self->body && self->body->rigidbody->gameObject() != own)
            d.receivers[d.receiverCount++] = self->body->rigidbody->gameObject();
        for (int i = 0; i < d.receiverCount; ++i) d.receiverIds[i] = d.receivers[i]->GetInstanceID();
        if (d.collision) {
            if (out.used == out.collisions.size()) {
                // Room for a whole manifold's points, so a kept report never grows again.
                out.collisions.emplace_back().contacts.reserve(IPhysicsBackend::MAX_PAIR_CONTACTS);
            }
            d.collisionIndex = out.used++;
            Collision& c = out.collisions[d.collisionIndex];
            c.collider = other->collider;
            c.rigidbody = other->body ? other->body->rigidbody : nullptr;
            c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->collider->gameObject();
            c.transform = c.gameObject->transform();
            c.relativeVelocity = side == 0 ? change.velocityB - change.velocityA : change.velocityA - change.velocityB;
            c.contacts.clear();  // keeps its room for the next report
            for (size_t k = 0; k < change.contactCount; ++k) {
                const ShapeContact& sc = points[change.firstContact + k];
                ContactPoint cp;
                cp.point = sc.point;
                cp.normal = side == 0 ? sc.normalOnA : -sc.normalOnA;
                cp.separation = sc.separation;
                cp.thisCollider = self->collider;
                cp.otherCollider = other->collider;
                c.contacts.push_back(cp);
            }
        }
        out.deliveries.push_back(d);
    }
}

void PhysicsWorld::Report() {
    const std::vector<ContactChange>& changes = backend->Changes();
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
    // Everything is read out of the simulation first: a report may change the world.
    for (const ContactChange& change : changes) AddDeliveries(change, batch);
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
