/*
 * Sets up and takes down the Bullet world, and serves calls that name shapes, bodies and joints by
 * handle. Each such call looks its record up in a handle pool and does nothing if there is none.
 * Changes are written to the record first and then passed to the Bullet object, if one exists.
 * Destroying frees the handle, takes the record's objects out of the world and retires the record
 * for reuse. Shapes a Bullet body may still point at wait in the retired lists until FinishBuild.
 */
#include "engine/physics/bullet/BulletPhysicsBackend.h"

#include "engine/core/Log.h"
#include "engine/physics/bullet/BulletHeap.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/Poses.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Handles of a back-end are checked against its own records only; 1 marks them as not null.
constexpr uint32_t OWN_HANDLES = 1;

// Before main, so every block Bullet ever holds comes from its kept heap.
struct HeapInstaller {
    HeapInstaller() { BulletHeap::Install(); }
} heapInstaller;

}  // namespace

std::unique_ptr<IPhysicsBackend> IPhysicsBackend::CreateBullet(const PhysicsSettings& settings) {
    return std::make_unique<BulletPhysicsBackend>(settings);
}

// The filter is built from settings.layers, so settings must stay declared before it. The kept
// heap is filled before the first Bullet object is made, so that these objects can draw on it too.
BulletPhysicsBackend::BulletPhysicsBackend(const PhysicsSettings& s)
    : settings(s), filter(settings.layers), shapeIds(OWN_HANDLES), bodyIds(OWN_HANDLES), jointIds(OWN_HANDLES) {
    // Room for a busy level, made once: its steps then only reuse it.
    constexpr size_t RESERVED = 512;
    retiredShapes.reserve(RESERVED);
    retiredCompounds.reserve(RESERVED);
    shapeIds.Reserve(RESERVED);
    bodyIds.Reserve(RESERVED);
    jointIds.Reserve(RESERVED / 4);
    colliders.reserve(RESERVED);
    bodies.reserve(RESERVED);
    joints.reserve(RESERVED / 4);
    changes.reserve(RESERVED);
    changeList.reserve(RESERVED);
    contactList.reserve(RESERVED * IPhysicsBackend::MAX_PAIR_CONTACTS);
    ignoreScratch.reserve(RESERVED / 8);
    rayScratch.reserve(RESERVED / 8);
    frameScratch.reserve(RESERVED / 8);
    massScratch.reserve(RESERVED / 8);
    contacts.Reserve(RESERVED * 2);
    // Does nothing if the installer above has already run; Reserve needs the heap installed.
    BulletHeap::Install();
    BulletHeap::Reserve();
    // Records made ahead, so a pooled object's first activation finds one (Bullet's own objects
    // come from the kept heap).
    spareColliders.Fill(SPARE_RECORDS, [] { return std::make_unique<ColliderProxy>(); });
    spareBodies.Fill(SPARE_RECORDS, [] {
        auto b = std::make_unique<BodyProxy>(BodyDescription{});
        // Room for four parts and four triggers, so a usual body's lists need not grow when it is
        // first built.
        b->parts.reserve(SPARE_PARTS);
        b->triggers.reserve(SPARE_PARTS);
        return b;
    });
    spareJoints.Fill(SPARE_RECORDS / 4, [] { return std::make_unique<JointProxy>(); });
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    pairCache = std::make_unique<SortedPairCache>();
    broadphase = std::make_unique<btDbvtBroadphase>(pairCache.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to all four, so they must be made before it and outlive it.
    world = std::make_unique<EngineDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(ToBt(settings.gravity));
    // Pairs are solved in a sorted order, not in the order the broadphase happened to find them.
    world->getDispatchInfo().m_deterministicOverlappingPairs = true;
    world->getPairCache()->setOverlapFilterCallback(&filter);
    queries = std::make_unique<PhysicsQueries>(*world, filter);
}

// Order matters: constraints refer to bodies, and the world refers to objects the records own. So
// joints go first, then bodies and single objects leave the world, and only then are the records
// freed.
BulletPhysicsBackend::~BulletPhysicsBackend() {
    for (auto& j : joints) TeardownJoint(*j);
    for (auto& b : bodies)
        if (b->inWorld) world->removeRigidBody(b->body.get());
    for (auto& c : colliders) RemoveOwnObject(*c);
    joints.clear();
    bodies.clear();
    colliders.clear();
    // Reset by hand because the spares and retired shapes are declared after the world and would
    // otherwise be destroyed before it.
    world.reset();
}

// A body that has a record but is not in the world counts as missing. Callers use b->body without
// a check, so inWorld may be true only while a Bullet body exists.
BodyProxy* BulletPhysicsBackend::LiveBody(BodyId id) const {
    BodyProxy* b = bodyIds.Get(id);
    return b && b->inWorld ? b : nullptr;
}

// ---------------------------------------------------------------- records

void BulletPhysicsBackend::DestroyShape(ShapeId id) {
    ColliderProxy* cp = shapeIds.Get(id);
    if (!cp) return;
    shapeIds.Free(id);
    // Done while the record is still whole; Retire hands it on at the end, and cp must not be used
    // after that.
    contacts.Forget(cp);
    switch (cp->state) {
        case ColliderProxy::State::Detached: break;
        case ColliderProxy::State::Static: RemoveOwnObject(*cp); break;
        case ColliderProxy::State::Trigger:
            RemoveOwnObject(*cp);
            // Without this the body would later walk over a retired record.
            std::erase(cp->body->triggers, cp);
            break;
        // A part lives inside its body's Bullet shape, so there is no object to remove; the flag
        // asks for the body to be built again without it.
        case ColliderProxy::State::Part:
            std::erase(cp->body->parts, cp);
            needsBuild = true;
            break;
    }
    // A part's shape stays with its body's Bullet shape until the body is built again.
    if (cp->shape) retiredShapes.push_back(std::move(cp->shape));
    Retire(colliders, cp, spareColliders);
}

void BulletPhysicsBackend::DestroyBody(BodyId id) {
    BodyProxy* b = bodyIds.Get(id);
    if (!b) return;
    bodyIds.Free(id);
    TeardownJointsOf(*b);
    // Joint records outlive the body. Both ends are cleared even if only one was this body, so no
    // joint keeps a pointer to a record that may be reused.
    for (auto& j : joints)
        if (j->own == b || j->connected == b) j->own = j->connected = nullptr;
    if (b->inWorld) world->removeRigidBody(b->body.get());
    b->inWorld = false;
    // Parts outlive the body as detached records without a shape. GetShapeBounds returns false for
    // them until they get a new one.
    for (ColliderProxy* p : b->parts) {
        contacts.Forget(p);
        p->state = ColliderProxy::State::Detached;
        p->body = nullptr;
        retiredShapes.push_back(std::move(p->shape));
    }
    // Triggers have their own objects in the world, which must leave it with the body; unlike
    // parts, they keep their shapes.
    for (ColliderProxy* t : b->triggers) {
        contacts.Forget(t);
        RemoveOwnObject(*t);
        t->state = ColliderProxy::State::Detached;
        t->body = nullptr;
    }
    if (b->compound) retiredCompounds.push_back(std::move(b->compound));
    spareRigidBodies.Give(std::move(b->body));
    Retire(bodies, b, spareBodies);
}

void BulletPhysicsBackend::DestroyJoint(JointId id) {
    JointProxy* jp = jointIds.Get(id);
    if (!jp) return;
    jointIds.Free(id);
    // The constraint comes down before the record is retired; the joined bodies stay.
    TeardownJoint(*jp);
    Retire(joints, jp, spareJoints);
}

void BulletPhysicsBackend::SetShapeMaterial(ShapeId id, float friction, float bounciness) {
    ColliderProxy* cp = shapeIds.Get(id);
    if (!cp) return;
    cp->friction = friction;
    cp->bounciness = bounciness;
    if (cp->object) {
        cp->object->setFriction(friction);
        cp->object->setRestitution(bounciness);
    }
    // A part has no object of its own to set, so its body's settings are applied again, provided
    // the Bullet body has been made.
    if (cp->state == ColliderProxy::State::Part && cp->body->body) ApplySettings(*cp->body);
}

void BulletPhysicsBackend::SetShapeLayer(ShapeId id, int layer) {
    ColliderProxy* cp = shapeIds.Get(id);
    if (!cp || cp->layer == layer) return;
    cp->layer = layer;
    // Refreshing drops the object's pairs and makes its proxy anew, so pairs are filtered again
    // under the new layer.
    if (cp->object) world->refreshBroadphaseProxy(cp->object.get());
    if (cp->state == ColliderProxy::State::Part && cp->body->inWorld) {
        // The masks combine the layers of all parts, so they must be right before the body's pairs
        // are made again.
        UpdateMasks(*cp->body);
        world->refreshBroadphaseProxy(cp->body->body.get());
    }
}

bool BulletPhysicsBackend::MoveStaticShape(ShapeId id, const Pose& pose) {
    ColliderProxy* cp = shapeIds.Get(id);
    if (!cp || cp->state != ColliderProxy::State::Static) return false;
    btTransform t(ToBt(pose.rotation), ToBt(pose.position));
    // Checked before the write, so a NaN or infinite pose leaves the object where it was.
    if (!Finite(t)) return false;
    cp->object->setWorldTransform(t);
    return true;
}

bool BulletPhysicsBackend::GetShapeBounds(ShapeId id, glm::vec3& min, glm::vec3& max) const {
    ColliderProxy* cp = shapeIds.Get(id);
    if (!cp || !cp->shape) return false;
    btVector3 lo, hi;
    cp->shape->getAabb(PhysicsQueries::ColliderPose(*cp), lo, hi);
    min = ToGlm(lo);
    max = ToGlm(hi);
    return true;
}

// Drag is left out on purpose: it changes only through SetBodyDrag. Before the body is built, the
// values just wait in the record.
void BulletPhysicsBackend::SetBodySettings(BodyId id, const BodyDescription& d) {
    BodyProxy* b = bodyIds.Get(id);
    if (!b) return;
    b->settings.mass = d.mass;
    b->settings.useGravity = d.useGravity;
    b->settings.kinematic = d.kinematic;
    b->settings.maxAngularVelocity = d.maxAngularVelocity;
    b->settings.constraints = d.constraints;
    b->settings.sleepThreshold = d.sleepThreshold;
    b->settings.sleepDelay = d.sleepDelay;
    if (!b->body) return;
    // IsKinematic reads the flag on the Bullet body, so it still gives the old state although the
    // settings are already new.
    if (b->IsKinematic() != d.kinematic && b->inWorld) {
        // Bullet files kinematic and dynamic bodies apart: take it out and put it back.
        TeardownJointsOf(*b);
        world->removeRigidBody(b->body.get());
        // The kinematic flag has to change while the body is out of the world, because
        // addRigidBody files it by that flag.
        ApplySettings(*b);
        world->addRigidBody(b->body.get());
        ApplySettings(*b);  // addRigidBody resets gravity
        return;
    }
    ApplySettings(*b);
}

void BulletPhysicsBackend::SetBodyDrag(BodyId id, float drag, float angularDrag) {
    if (BodyProxy* b = bodyIds.Get(id)) {
        // Only stored here: damping depends on the step length, which ApplyDamping receives.
        b->settings.drag = drag;
        b->settings.angularDrag = angularDrag;
    }
}

// To be called once bodies have been rebuilt. Earlier, a Bullet body could still point at a
// retired shape, and giving it back would let it be reused under that body.
void BulletPhysicsBackend::FinishBuild() {
    for (auto& shape : retiredShapes) shapes.Give(std::move(shape));
    for (auto& compound : retiredCompounds) spareCompounds.Give(std::move(compound));
    retiredShapes.clear();
    retiredCompounds.clear();
    needsBuild = false;
}

// ---------------------------------------------------------------- settings and queries

void BulletPhysicsBackend::SetGravity(const glm::vec3& g) {
    settings.gravity = g;
    world->setGravity(ToBt(g));
    for (auto& b : bodies)
        if (b->body && b->inWorld) {
            // The world's own call writes the new gravity to awake bodies whatever their settings,
            // so each body's settings are applied again. Sleeping bodies are woken, or they would
            // stay at rest under the old pull.
            ApplySettings(*b);
            b->body->activate(true);
        }
}

void BulletPhysicsBackend::SetLayerCollision(int a, int b, bool collide) {
    if (!LayerCollisionTable::InRange(a) || !LayerCollisionTable::InRange(b)) {
        Log::Warning("layer collision " + std::to_string(a) + ", " + std::to_string(b) + ": layers are 0..31");
        return;
    }
    // An unchanged entry returns early, since the work below touches every object in the world.
    if (settings.layers.Collides(a, b) == collide) return;
    settings.layers.SetCollides(a, b, collide);
    // Pairs are filtered when they are made: make them all again under the new table.
    for (auto& body : bodies)
        if (body->inWorld) UpdateMasks(*body);
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) world->refreshBroadphaseProxy(objects[i]);
}

void BulletPhysicsBackend::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   uint32_t mask, bool hitTriggers, bool all, std::vector<ShapeHit>& out) {
    // Cleared before the checks, so a rejected ray gives an empty list and not old hits.
    out.clear();
    float len = glm::length(direction);
    // Written as !(len > ...) so that NaN is rejected along with near-zero lengths. A component of
    // 1e30 overflows when squared, makes len infinite and is rejected too.
    if (!(len > 1e-12f) || !std::isfinite(len) || !Finite(btTransform(btQuaternion::getIdentity(), ToBt(origin)))) return;
    // The direction is passed with length 1, so (0, 0, 5) becomes (0, 0, 1) and its length does
    // not stretch maxDistance.
    queries->Ray(ToBt(origin), ToBt(direction / len), maxDistance, mask, hitTriggers, all, rayScratch);
    for (const auto& h : rayScratch) {
        ShapeHit hit;
        // Callers get the handle, never the record behind it.
        hit.shape = h.collider->handle;
        hit.point = ToGlm(h.point);
        hit.normal = ToGlm(h.normal);
        hit.distance = h.distance;
        out.push_back(hit);
    }
}

}  // namespace engine
