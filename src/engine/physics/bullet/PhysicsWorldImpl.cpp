/*
 * Keeps the Bullet world in step with the scene by queuing additions and building them together.
 * The Add methods hand out a handle at once and push a Pending entry; Flush later turns the
 * entries into records, gives colliders to bodies, rebuilds changed bodies and then builds joints.
 * Removals act immediately, but shapes a body may still use are parked until that body is rebuilt.
 * The dirty flag links the two halves: a change that needs building sets it, and Flush returns
 * early without it. Queries that depend on built records call Flush first.
 */
#include "engine/physics/Collision.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyMembership.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointBase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/Poses.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One FNV-1a pass: xor in a byte, then multiply, wrapping modulo 2^64. Passing the previous result
// as h chains several blocks into one hash, so the order of calls matters.
uint64_t Fnv(uint64_t h, const void* data, size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Destroys the record along with its list entry, so other pointers to it must be gone first. The
// item has to be in the list, because erasing end() is undefined.
template <typename T, typename P>
void EraseOwned(std::vector<std::unique_ptr<T>>& list, const P* item) {
    list.erase(std::find_if(list.begin(), list.end(), [item](auto& p) { return p.get() == item; }));
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& owner, uint32_t serial, const PhysicsSettings& s)
    : owner(owner), settings(s), filter(settings.layers), shapeIds(serial), bodyIds(serial), jointIds(serial) {
    // Bullet keeps raw pointers to these parts, so they are made from the bottom up:
    // configuration, dispatcher, pair cache, broadphase, solver, then the world that uses them.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    pairCache = std::make_unique<SortedPairCache>();
    broadphase = std::make_unique<btDbvtBroadphase>(pairCache.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<EngineDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(ToBt(settings.gravity));
    // Pairs are solved in a sorted order, not in the order the broadphase happened to find them.
    world->getDispatchInfo().m_deterministicOverlappingPairs = true;
    world->getPairCache()->setOverlapFilterCallback(&filter);
    queries = std::make_unique<PhysicsQueries>(*world, filter);
}

// Takes things apart in order of dependence: constraints before the bodies they join, then bodies,
// then the colliders' own objects. The records are freed while the world still exists, and the
// world goes before the solver, broadphase and dispatcher it points to.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components outliving the world keep handles to it; those go stale with its serial number.
    for (auto& j : joints) TeardownJoint(*j);
    for (auto& b : bodies)
        if (b->inWorld) world->removeRigidBody(b->body.get());
    for (auto& c : colliders) RemoveOwnObject(*c);
    joints.clear();
    bodies.clear();
    colliders.clear();
    world.reset();
}

// ---------------------------------------------------------------- registration

ShapeId PhysicsWorldImpl::AddCollider(Collider* c) {
    // The handle is valid from here on but has no record until the next flush, so Get gives
    // nullptr in between and callers must allow for that.
    ShapeId id = shapeIds.Allocate();
    Pending p;
    p.kind = Pending::Kind::Collider;
    p.component = c;
    p.shape = id;
    pending.push_back(p);
    dirty = true;
    return id;
}

BodyId PhysicsWorldImpl::AddBody(Rigidbody* rb, const glm::vec3& velocity, const glm::vec3& angularVelocity) {
    BodyId id = bodyIds.Allocate();
    Pending p;
    p.kind = Pending::Kind::Body;
    p.component = rb;
    p.body = id;
    // The velocities wait in the queue because there is no Bullet body yet to receive them; Flush
    // copies them to the new record.
    p.velocity = velocity;
    p.angularVelocity = angularVelocity;
    pending.push_back(p);
    dirty = true;
    return id;
}

JointId PhysicsWorldImpl::AddJoint(JointBase* j) {
    JointId id = jointIds.Allocate();
    Pending p;
    p.kind = Pending::Kind::Joint;
    p.component = j;
    p.joint = id;
    pending.push_back(p);
    dirty = true;
    return id;
}

void PhysicsWorldImpl::ForgetPending(Component* c) {
    std::erase_if(pending, [c](const Pending& p) { return p.component == c; });
}

BodyProxy* PhysicsWorldImpl::RecordOf(const Rigidbody* rb) const {
    // A handle alone is not proof of identity. The record must also point back to the same
    // component, otherwise the component counts as having no record here.
    BodyProxy* b = rb ? bodyIds.Get(rb->Handle()) : nullptr;
    return b && b->rigidbody == rb ? b : nullptr;
}

ColliderProxy* PhysicsWorldImpl::RecordOf(const Collider* c) const {
    ColliderProxy* cp = c ? shapeIds.Get(c->Handle()) : nullptr;
    return cp && cp->collider == c ? cp : nullptr;
}

// Handles a collider at any stage. One still queued only loses its entry and handle; a part leaves
// its body's compound at the next flush; a trigger or static collider has its own Bullet object,
// which goes now.
void PhysicsWorldImpl::RemoveCollider(ShapeId id) {
    if (!shapeIds.Valid(id)) return;
    ColliderProxy* cp = shapeIds.Get(id);
    std::erase_if(pending, [id](const Pending& p) { return p.kind == Pending::Kind::Collider && p.shape == id; });
    shapeIds.Free(id);
    if (!cp) return;
    // Contact pairs refer to the record by pointer, so they are dropped before it is destroyed.
    contacts.Forget(cp);
    if (cp->state == ColliderProxy::State::Part) {
        std::erase(cp->body->parts, cp);
        cp->body->shapeDirty = true;
        // The body's compound still points to this shape. It stays alive in the retired list until
        // Flush has rebuilt the body.
        retiredShapes.push_back(std::move(cp->shape));
        dirty = true;
    } else {
        if (cp->state == ColliderProxy::State::Trigger) std::erase(cp->body->triggers, cp);
        RemoveOwnObject(*cp);
    }
    EraseOwned(colliders, cp);
}

// Removes the body at once but keeps its colliders, which return to Unresolved so that the next
// flush finds them a new owner. Joints at either end lose their constraint but keep their record.
void PhysicsWorldImpl::RemoveBody(BodyId id) {
    if (!bodyIds.Valid(id)) return;
    BodyProxy* b = bodyIds.Get(id);
    std::erase_if(pending, [id](const Pending& p) { return p.kind == Pending::Kind::Body && p.body == id; });
    bodyIds.Free(id);
    if (!b) return;
    // Constraints refer to the Bullet body, so they must go before it leaves the world.
    TeardownJointsOf(*b);
    // Both ends are cleared even if only one was this body, so no joint record keeps a pointer
    // into a half-valid pairing.
    for (auto& j : joints)
        if (j->own == b || j->connected == b) j->own = j->connected = nullptr;
    if (b->inWorld) world->removeRigidBody(b->body.get());
    b->inWorld = false;
    // Its colliders become static, or parts of a body further up, at the next flush.
    for (ColliderProxy* p : b->parts) {
        contacts.Forget(p);
        p->state = ColliderProxy::State::Unresolved;
        p->body = nullptr;
        retiredShapes.push_back(std::move(p->shape));
    }
    for (ColliderProxy* t : b->triggers) {
        contacts.Forget(t);
        RemoveOwnObject(*t);
        t->state = ColliderProxy::State::Unresolved;
        t->body = nullptr;
    }
    if (b->compound) retiredCompounds.push_back(std::move(b->compound));
    dirty = true;
    // This list holds plain pointers, so the entry must go before the record is freed on the next
    // line.
    std::erase(pullOrder, b);
    EraseOwned(bodies, b);
}

void PhysicsWorldImpl::RemoveJoint(JointId id) {
    if (!jointIds.Valid(id)) return;
    JointProxy* jp = jointIds.Get(id);
    std::erase_if(pending, [id](const Pending& p) { return p.kind == Pending::Kind::Joint && p.joint == id; });
    jointIds.Free(id);
    if (!jp) return;
    TeardownJoint(*jp);
    EraseOwned(joints, jp);
}

void PhysicsWorldImpl::ColliderGeometryChanged(ShapeId id) {
    ColliderProxy* cp = shapeIds.Get(id);
    if (!cp) return;
    // The old shape cannot simply be edited in place here; the collider goes back to Unresolved
    // and the next flush resolves it afresh.
    Unresolve(*cp);
    dirty = true;
}

void PhysicsWorldImpl::ColliderMaterialChanged(ShapeId id) {
    ColliderProxy* cp = shapeIds.Get(id);
    if (!cp) return;
    // Static and trigger colliders carry the material on their own object. A part has none, so its
    // body's settings are applied again instead.
    if (cp->object) {
        cp->object->setFriction(cp->collider->Friction());
        cp->object->setRestitution(cp->collider->Bounciness());
    }
    if (cp->state == ColliderProxy::State::Part && cp->body->body) ApplySettings(*cp->body);
}

Rigidbody* PhysicsWorldImpl::ShapeBody(ShapeId id) {
    // A collider enabled a moment ago has no owner until the queue is built, so the answer would
    // be wrong without this.
    Flush();
    ColliderProxy* cp = shapeIds.Get(id);
    return cp && cp->body ? cp->body->rigidbody : nullptr;
}

bool PhysicsWorldImpl::GetShapeBounds(ShapeId id, glm::vec3& min, glm::vec3& max) {
    Flush();
    ColliderProxy* cp = shapeIds.Get(id);
    // A missing record or shape leaves min and max untouched, so callers must check the result
    // before using them.
    if (!cp || !cp->shape) return false;
    btVector3 lo, hi;
    cp->shape->getAabb(PhysicsQueries::ColliderPose(*cp), lo, hi);
    min = ToGlm(lo);
    max = ToGlm(hi);
    return true;
}

void PhysicsWorldImpl::BodySettingsChanged(BodyId id) {
    BodyProxy* b = bodyIds.Get(id);
    if (!b || !b->body) return;
    if (b->IsKinematic() != b->rigidbody->IsKinematic() && b->inWorld) {
        // Bullet files kinematic and dynamic bodies apart: take it out and put it back.
        TeardownJointsOf(*b);
        world->removeRigidBody(b->body.get());
        // Applied before adding, since addRigidBody reads the body's flags to decide how to file
        // it.
        ApplySettings(*b);
        world->addRigidBody(b->body.get());
        ApplySettings(*b);  // addRigidBody resets gravity
        dirty = true;
        return;
    }
    ApplySettings(*b);
}

void PhysicsWorldImpl::JointLayoutChanged(JointId id) {
    JointProxy* jp = jointIds.Get(id);
    if (!jp) return;
    TeardownJoint(*jp);
    dirty = true;
}

void PhysicsWorldImpl::JointDriveChanged(JointId id) {
    // Only marks the joint. The constraint stays in place, unlike a layout change, which tears it
    // down.
    if (JointProxy* jp = jointIds.Get(id)) jp->driveDirty = true;
}

// ---------------------------------------------------------------- flush

void PhysicsWorldImpl::AdoptExisting() {
    // Components enabled before this world was added to the engine join it now.
    adopted = true;
    BodyMembership::ForEachEnabledComponent([this](Component* comp) {
        if (auto* rb = dynamic_cast<Rigidbody*>(comp))
            rb->JoinPhysicsWorld(owner);
        else if (auto* c = dynamic_cast<Collider*>(comp))
            c->JoinPhysicsWorld(owner);
        else if (auto* j = dynamic_cast<JointBase*>(comp))
            j->JoinPhysicsWorld(owner);
    });
}

// Only bodies with a record in this world qualify. A body still in the queue has none, which is
// why Flush creates body records before it resolves colliders.
BodyProxy* PhysicsWorldImpl::OwnerBodyOf(Collider* c) const {
    return BodyMembership::OwnerOf<Rigidbody>(c->transform(), [this](const Rigidbody* rb) { return RecordOf(rb); });
}

// Builds everything that is waiting. The order matters: body records, collider and joint records,
// collider ownership, body shapes, and constraints last, when the bodies they join are complete.
void PhysicsWorldImpl::Flush() {
    if (!adopted) AdoptExisting();
    if (!dirty) return;
    std::vector<Pending> batch;
    // Swapping leaves pending empty, so a component registered during the build is queued for the
    // next flush and does not disturb the loops over batch.
    batch.swap(pending);
    // Bodies first, so colliders enabled with them find them.
    std::vector<BodyProxy*> added;
    for (const Pending& p : batch) {
        // Skips entries whose handle was freed since they were queued, and handles that already
        // have a record, so no body is built twice.
        if (p.kind != Pending::Kind::Body || !bodyIds.Valid(p.body) || bodyIds.Get(p.body)) continue;
        auto* rb = static_cast<Rigidbody*>(p.component);
        bodies.push_back(std::make_unique<BodyProxy>(rb));
        BodyProxy* b = bodies.back().get();
        b->handle = p.body;
        b->initialVelocity = p.velocity;
        b->initialAngularVelocity = p.angularVelocity;
        bodyIds.Set(p.body, b);
        added.push_back(b);
        pullOrderDirty = true;
    }
    // Colliders already in the world below a new body now belong to it.
    for (BodyProxy* b : added)
        for (Collider* c : b->rigidbody->gameObject()->GetComponentsInChildren<Collider>())
            if (ColliderProxy* cp = RecordOf(c); cp && cp->state != ColliderProxy::State::Unresolved && OwnerBodyOf(c) != cp->body)
                Unresolve(*cp);
    for (const Pending& p : batch) {
        if (p.kind == Pending::Kind::Collider) {
            if (!shapeIds.Valid(p.shape) || shapeIds.Get(p.shape)) continue;
            colliders.push_back(std::make_unique<ColliderProxy>(static_cast<Collider*>(p.component)));
            colliders.back()->handle = p.shape;
            shapeIds.Set(p.shape, colliders.back().get());
        } else if (p.kind == Pending::Kind::Joint) {
            if (!jointIds.Valid(p.joint) || jointIds.Get(p.joint)) continue;
            joints.push_back(std::make_unique<JointProxy>(static_cast<JointBase*>(p.component)));
            joints.back()->handle = p.joint;
            jointIds.Set(p.joint, joints.back().get());
        }
    }
    // Resolving can change which parts a body has, so it comes before the rebuild loop, which then
    // rebuilds each dirty body once however many colliders changed.
    for (auto& c : colliders)
        if (c->state == ColliderProxy::State::Unresolved) Resolve(*c);
    for (auto& b : bodies)
        if (b->shapeDirty) RebuildBody(*b);
    // Only now have the dirty bodies let go of their old shapes, so the retired ones can be freed.
    retiredShapes.clear();
    retiredCompounds.clear();
    for (auto& j : joints)
        if (j->pending && !j->abandoned) BuildJoint(*j);
    if (pullOrderDirty) SortPullOrder();
    // Stays set if something was queued while building, so the next call picks it up.
    dirty = !pending.empty();
}

// The handle is checked first, so a stale one returns without causing a flush. The result is also
// nullptr for a body that is built but not in the world.
BodyProxy* PhysicsWorldImpl::LiveBody(BodyId id) {
    if (!bodyIds.Valid(id)) return nullptr;
    Flush();
    BodyProxy* b = bodyIds.Get(id);
    return b && b->inWorld ? b : nullptr;
}


void PhysicsWorldImpl::SetGravity(const glm::vec3& g) {
    settings.gravity = g;
    world->setGravity(ToBt(g));
    for (auto& b : bodies)
        if (b->body && b->inWorld) {
            // Gravity is held per body in Bullet, so each one is updated, then woken, or a
            // sleeping body would hang where it is.
            ApplySettings(*b);
            b->body->activate(true);
        }
}

void PhysicsWorldImpl::SetLayerCollision(int a, int b, bool collide) {
    if (!LayerCollisionTable::InRange(a) || !LayerCollisionTable::InRange(b)) {
        Log::Warning("layer collision " + std::to_string(a) + ", " + std::to_string(b) + ": layers are 0..31");
        return;
    }
    // An unchanged setting stops here, because the refresh below touches every object in the
    // world.
    if (settings.layers.Collides(a, b) == collide) return;
    settings.layers.SetCollides(a, b, collide);
    // Pairs are filtered when they are made: make them all again under the new table.
    for (auto& body : bodies)
        if (body->inWorld) UpdateMasks(*body);
    // Runs after the masks are updated, as the pairs found again are filtered by them.
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) world->refreshBroadphaseProxy(objects[i]);
}

void PhysicsWorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
                               QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& out) {
    out.clear();
    Flush();
    float len = glm::length(direction);
    // Written as a negated comparison so that a NaN length is rejected too. Zero or infinite
    // directions and a non-finite origin give an empty result.
    if (!(len > 1e-12f) || !std::isfinite(len) || !Finite(btTransform(btQuaternion::getIdentity(), ToBt(origin)))) return;
    // Dividing by the length makes distances world units: a direction of (0, 0, -5) is cast as (0,
    // 0, -1), and a maxDistance of 10 reaches 10 units, not 50.
    queries->Ray(ToBt(origin), ToBt(direction / len), maxDistance, mask, triggers == QueryTriggerInteraction::Collide,
                 all, rayScratch);
    for (const auto& h : rayScratch) {
        RaycastHit hit;
        hit.point = ToGlm(h.point);
        hit.normal = ToGlm(h.normal);
        hit.distance = h.distance;
        hit.collider = h.collider->collider;
        hit.rigidbody = h.collider->body ? h.collider->body->rigidbody : nullptr;
        // A collider that belongs to a body reports the body's transform, not its own;
        // hit.collider still leads to the collider itself.
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
        out.push_back(hit);
    }
}

// Counts records as they stand, without flushing, so colliders still queued or unresolved are left
// out.
int PhysicsWorldImpl::StaticColliderCount() const {
    return static_cast<int>(std::count_if(colliders.begin(), colliders.end(),
                                          [](auto& c) { return c->state == ColliderProxy::State::Static; }));
}

int PhysicsWorldImpl::JointCount() const {
    // A joint waiting to be built, or torn down, has a record but no constraint and is not
    // counted.
    return static_cast<int>(std::count_if(joints.begin(), joints.end(), [](auto& j) { return j->constraint != nullptr; }));
}

// Covers position, rotation and linear velocity, bit for bit, so even 0 and -0 give different
// hashes. Bodies are taken in build order, so the same scene built in another order hashes
// differently.
uint64_t PhysicsWorldImpl::StateHash() const {
    uint64_t h = 14695981039346656037ull;
    for (auto& b : bodies) {
        const Transform* t = b->rigidbody->transform();
        glm::vec3 p = t->Position();
        glm::quat q = t->Rotation();
        h = Fnv(h, &p, sizeof p);
        h = Fnv(h, &q, sizeof q);
        if (b->body) {
            btVector3 v = b->body->getLinearVelocity();
            // Copied out because btVector3 has a fourth component that is not part of the velocity
            // and must not affect the hash.
            float f[3] = {v.x(), v.y(), v.z()};
            h = Fnv(h, f, sizeof f);
        }
    }
    return h;
}

}  // namespace engine

