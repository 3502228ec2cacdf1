// The flush: components enabled since the last one get their records, colliders find their bodies,
// and bodies and joints are (re)built in the simulation, always in record order.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyMembership.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointBase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

// World frame of a collider (rotation of its object, position of its center), scale left out.
Pose ColliderWorldPose(const Collider* c) {
    // TransformPoint carries the shape's center through the object's full transform, so scale
    // moves the center even though the returned pose has no scale of its own. Resolve hands the
    // scale to the backend separately in d.scale.
    const Transform* t = c->transform();
    return {t->TransformPoint(c->Shape().center), t->Rotation()};
}

Pose PoseOf(const Transform* t) { return {t->Position(), t->Rotation()}; }

}  // namespace

void PhysicsWorld::AdoptExisting() {
    // Components enabled before this world was added to the engine join it now.
    adopted = true;
    // A component goes to the first type that matches, and one that is no body, collider or joint
    // is passed over. Flush calls this before its early return, so whatever joins here is handled
    // by the same flush.
    BodyMembership::ForEachEnabledComponent([this](Component* comp) {
        if (auto* rb = dynamic_cast<Rigidbody*>(comp))
            rb->JoinPhysicsWorld(*this);
        else if (auto* c = dynamic_cast<Collider*>(comp))
            c->JoinPhysicsWorld(*this);
        else if (auto* j = dynamic_cast<JointBase*>(comp))
            j->JoinPhysicsWorld(*this);
    });
}

BodyRecord* PhysicsWorld::OwnerBodyOf(Collider* c) const {
    return BodyMembership::OwnerOf<Rigidbody>(c->transform(), [this](const Rigidbody* rb) { return RecordOf(rb); });
}

// Makes the simulation shape for one unresolved record and hangs the record on its owner. Bodies
// need their records first, otherwise a collider enabled together with its body would be taken for
// a static one.
void PhysicsWorld::Resolve(ShapeRecord& c) {
    Collider* col = c.collider;
    Transform* t = col->transform();
    ShapeDescription d;
    d.geometry = col->Shape();
    d.scale = t->LossyScale();
    d.trigger = col->IsTrigger();
    d.friction = col->Friction();
    d.bounciness = col->Bounciness();
    d.layer = col->gameObject()->Layer();
    d.order = col->GetInstanceID();
    c.layer = d.layer;
    c.builtScale = d.scale;
    BodyRecord* b = OwnerBodyOf(col);
    c.body = b;
    c.sim = backend->CreateShape(d, b ? b->sim : BodyId{}, ColliderWorldPose(col));
    // The simulation's index is used directly as the slot. With 5 slots and index 7 the table
    // grows to 8, and the slots between stay null.
    if (c.sim.index >= bySim.size()) bySim.resize(c.sim.index + 1, nullptr);
    bySim[c.sim.index] = &c;
    if (!b) {
        c.state = ShapeRecord::State::Static;
        // A static collider keeps its transform's plain version, whereas BuildBody stores a
        // difference for shapes that belong to a body.
        c.syncedVersion = t->Version();
    } else {
        c.state = d.trigger ? ShapeRecord::State::Trigger : ShapeRecord::State::Part;
        (d.trigger ? b->triggers : b->parts).push_back(&c);
        // Shapes are only collected here. The flush builds the body once, after all of them are
        // attached.
        b->shapeDirty = true;
    }
}

// Takes the shape out of the simulation but keeps the record, so the next flush resolves it again
// with fresh geometry, scale and owner.
void PhysicsWorld::Unresolve(ShapeRecord& c) {
    if (c.state == ShapeRecord::State::Unresolved) return;
    backend->DestroyShape(c.sim);
    // The slot is cleared only while it still points to this record, so an entry that belongs to
    // another one survives.
    if (RecordOfSim(c.sim) == &c) bySim[c.sim.index] = nullptr;
    if (c.state == ShapeRecord::State::Trigger) std::erase(c.body->triggers, &c);
    if (c.state == ShapeRecord::State::Part) {
        std::erase(c.body->parts, &c);
        // Losing a part makes the body due for a rebuild; losing a trigger does not.
        c.body->shapeDirty = true;
    }
    c.sim = {};
    c.state = ShapeRecord::State::Unresolved;
    // Cleared only after the erasures above, which still reach the lists through it.
    c.body = nullptr;
    dirty = true;
}

// The order matters: body records, then collider and joint records, then shapes, bodies and
// joints, since each stage looks up what the earlier ones made.
void PhysicsWorld::Flush() {
    if (!adopted) AdoptExisting();
    if (!dirty && !backend->NeedsBuild()) return;
    // The two lists trade buffers. Anything queued while the flush runs lands in pending and waits
    // for the next one.
    batch.swap(pending);
    pending.clear();
    // Bodies first, so colliders enabled with them find them.
    added.clear();
    for (const PendingRecord& p : batch) {
        // Entries whose handle is no longer valid are dropped, and so is a second entry for a
        // handle that already has its record.
        if (p.kind != PendingRecord::Kind::Body || !bodyIds.Valid(p.body) || bodyIds.Get(p.body)) continue;
        auto* rb = static_cast<Rigidbody*>(p.component);
        if (spareBodies.Empty()) {
            bodies.push_back(std::make_unique<BodyRecord>());
        } else {
            // The lists keep their room; the rest starts afresh.
            bodies.push_back(spareBodies.Take());
            // The lists are moved out because assigning a fresh record would replace them along
            // with their reserved memory.
            std::vector<ShapeRecord*> parts = std::move(bodies.back()->parts), triggers = std::move(bodies.back()->triggers);
            *bodies.back() = BodyRecord{};
            bodies.back()->parts = std::move(parts);
            bodies.back()->triggers = std::move(triggers);
            bodies.back()->parts.clear();
            bodies.back()->triggers.clear();
        }
        BodyRecord* b = bodies.back().get();
        b->rigidbody = rb;
        b->transform = rb->transform();
        b->handle = p.body;
        BodyDescription d;
        d.mass = rb->Mass();
        d.drag = rb->Drag();
        d.angularDrag = rb->AngularDrag();
        d.useGravity = rb->UseGravity();
        d.kinematic = rb->IsKinematic();
        d.maxAngularVelocity = rb->MaxAngularVelocity();
        d.constraints = rb->Constraints();
        d.sleepThreshold = rb->SleepThreshold();
        d.sleepDelay = rb->SleepDelay();
        // Velocities come from the queue entry, not from the component as the other settings do.
        d.velocity = p.velocity;
        d.angularVelocity = p.angularVelocity;
        b->sim = backend->CreateBody(d);
        bodyIds.Set(p.body, b);
        added.push_back(b);
        pullOrderDirty = true;
    }
    // Colliders already in the world below a new body now belong to it.
    for (BodyRecord* b : added) {
        // Only shapes whose owner has changed are undone. They are resolved again further down,
        // now under the new body, and their former body is marked for a rebuild.
        b->rigidbody->gameObject()->GetComponentsInChildren<Collider>(childScratch);
        for (Collider* c : childScratch)
            if (ShapeRecord* cp = RecordOf(c); cp && cp->state != ShapeRecord::State::Unresolved && OwnerBodyOf(c) != cp->body)
                Unresolve(*cp);
    }
    // The bodies of this batch all have records by now, so this pass only registers colliders and
    // joints, with the same handle checks.
    for (const PendingRecord& p : batch) {
        if (p.kind == PendingRecord::Kind::Collider) {
            if (!shapeIds.Valid(p.shape) || shapeIds.Get(p.shape)) continue;
            colliders.push_back(spareShapes.Make());
            colliders.back()->collider = static_cast<Collider*>(p.component);
            colliders.back()->handle = p.shape;
            shapeIds.Set(p.shape, colliders.back().get());
        } else if (p.kind == PendingRecord::Kind::Joint) {
            if (!jointIds.Valid(p.joint) || jointIds.Get(p.joint)) continue;
            joints.push_back(spareJoints.Make());
            joints.back()->joint = static_cast<JointBase*>(p.component);
            joints.back()->handle = p.joint;
            joints.back()->sim = backend->CreateJoint();
            jointIds.Set(p.joint, joints.back().get());
        }
    }
    batch.clear();
    // Goes over all colliders, not just the new ones, because the step above and earlier calls to
    // Unresolve leave older records waiting as well.
    for (auto& c : colliders)
        if (c->state == ShapeRecord::State::Unresolved) Resolve(*c);
    for (auto& b : bodies)
        if (b->shapeDirty) BuildBody(*b);
    backend->FinishBuild();
    // A joint that BuildJoint had to leave unbuilt is tried again on a later flush, unless it was
    // abandoned.
    for (auto& j : joints)
        if (!j->abandoned && !backend->IsJointBuilt(j->sim)) BuildJoint(*j);
    if (pullOrderDirty) SortPullOrder();
    // Unresolve may have set the flag during this flush, but that work is done. Only newly queued
    // components keep it up.
    dirty = !pending.empty();
}

// Hands the simulation the body's pose and the world poses of its shapes as they are now, then
// notes the transform versions that belong to them.
void PhysicsWorld::BuildBody(BodyRecord& b) {
    Transform* t = b.rigidbody->transform();
    partScratch.clear();
    triggerScratch.clear();
    for (ShapeRecord* p : b.parts) partScratch.push_back({p->sim, ColliderWorldPose(p->collider)});
    for (ShapeRecord* p : b.triggers) triggerScratch.push_back({p->sim, ColliderWorldPose(p->collider)});
    backend->BuildBody(b.sim, PoseOf(t), partScratch, triggerScratch);
    b.built = true;
    b.syncedVersion = t->Version();
    // Stored as a difference, so a move that raises both versions equally leaves it unchanged: 12
    // - 5 is 7, and after three more changes 15 - 8 is still 7.
    for (ShapeRecord* p : b.parts) p->syncedVersion = p->collider->transform()->Version() - b.syncedVersion;
    for (ShapeRecord* p : b.triggers) p->syncedVersion = p->collider->transform()->Version() - b.syncedVersion;
    b.shapeDirty = false;
}

void PhysicsWorld::BuildJoint(JointRecord& j) {
    JointBase* jb = j.joint;
    Rigidbody* ownRb = jb->gameObject()->GetComponent<Rigidbody>();
    if (!ownRb) {
        if (!j.warned) Log::Warning("joint on \"" + jb->gameObject()->Name() + "\" has no Rigidbody on its object");
        j.warned = true;
        return;
    }
    BodyRecord* own = RecordOf(ownRb);
    // Returning here leaves the joint unbuilt, and so open to another try.
    if (!own || !own->built) return;
    BodyRecord* other = nullptr;
    bool destroyed = false;
    Rigidbody* connectedRb = jb->LiveConnectedBody(destroyed);
    if (destroyed) {
        j.abandoned = true;  // destroyed: the joint is gone with it
        return;
    }
    if (connectedRb) {
        other = RecordOf(connectedRb);
        if (!other || !other->built || other == own) return;
    }
    JointDescription d;
    d.body = own->sim;
    d.connectedBody = other ? other->sim : BodyId{};
    d.limits = jb->Describe();
    d.enableCollision = jb->EnableCollision();
    const JointRestPose* rest = jb->RestPose();
    // A stored rest pose counts only while the joint is connected to the same body it was taken
    // with. Otherwise the backend works out new frames.
    d.hasFrames = rest && rest->connectedId == jb->ConnectedBodyId();
    if (d.hasFrames) d.frames = *rest;
    d.bodyPose = PoseOf(jb->transform());
    if (other) d.connectedPose = PoseOf(connectedRb->transform());
    d.anchor = jb->transform()->TransformPoint(jb->Anchor());
    JointFrames frames;
    if (!backend->BuildJoint(j.sim, d, frames)) return;
    if (!d.hasFrames) {
        JointRestPose pose;
        // Only the frames part is filled from the backend. Storing the pose makes a later rebuild
        // keep the original rest position instead of taking the current one.
        static_cast<JointFrames&>(pose) = frames;
        pose.connectedId = jb->ConnectedBodyId();
        jb->SetRestPose(pose);
    }
    j.driveDirty = false;
}

void PhysicsWorld::SortPullOrder() {
    pullOrder.clear();
    for (auto& b : bodies) {
        b->depth = 0;
        b->nested = false;
        // Depth counts every ancestor, with or without a body, while nested is set only when an
        // ancestor's body has a record.
        for (const Transform* t = b->rigidbody->transform()->Parent(); t; t = t->Parent()) {
            ++b->depth;
            if (RecordOf(t->gameObject()->GetComponent<Rigidbody>())) b->nested = true;
        }
        pullOrder.push_back(b.get());
    }
    // Parents are written before their children, so a child's world pose is the last word. Depth by
    // depth in record order (a stable sort, without the buffer std::stable_sort takes).
    int deepest = 0;
    for (BodyRecord* b : pullOrder) deepest = std::max(deepest, b->depth);
    // Each pass picks one depth and overwrites pullOrder from the front. Bodies A, B, C, D with
    // depths 2, 0, 1, 0 come out as B, D, C, A.
    size_t placed = 0;
    for (int depth = 0; depth <= deepest; ++depth)
        for (auto& b : bodies)
            if (b->depth == depth) pullOrder[placed++] = b.get();
    pullOrderDirty = false;
}

}  // namespace engine
