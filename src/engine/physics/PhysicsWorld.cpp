/*
 * Keeps the scene's physics components matched to objects in the simulation back-end. The Create
 * calls only allocate a handle and queue a pending record; a later flush makes the real record,
 * and queries and most body calls flush first so they see it. A record carries two handles, the
 * component's and the back-end's, and bySim leads from a back-end shape to its record. The Destroy
 * calls undo whichever stage was reached. The dirty flag asks for the next flush, and a list of
 * live worlds by serial number tells whether a handle's world still exists.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointBase.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Project settings are only asked for when an engine is current, so a world made without one gets
// the built-in defaults.
PhysicsSettings ProjectOrDefault() { return Engine::CurrentOrNull() ? PhysicsSettings::FromProject() : PhysicsSettings{}; }

// Live worlds by serial number, so a handle can tell whether its world is still there.
struct LiveWorld {
    // A copy of the world's own serial; RenewIfAsked has to change both together.
    uint32_t serial;
    PhysicsWorld* world;
};
// A static inside the function is made on first use, so a world built during static initialization
// still finds the list ready.
std::vector<LiveWorld>& LiveWorlds() {
    static std::vector<LiveWorld> worlds;
    return worlds;
}
// Counts before returning, so the first serial is 1 and 0 stays free to mean a null handle.
uint32_t NextSerial() {
    static uint32_t last = 0;
    return ++last;
}

// FNV-1a: xor a byte in, then multiply. The running hash is passed in and returned, so calls can
// be chained over several values.
uint64_t Fnv(uint64_t h, const void* data, size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(ProjectOrDefault()) {}

// Members are initialized in the order the class declares them. The serial is declared before the
// three pools that take it, and must stay so.
PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings, BackendFactory factory)
    : serial(NextSerial()), makeBackend(factory), shapeIds(serial), bodyIds(serial), jointIds(serial) {
    backend = makeBackend(settings);
    // Listed only after the back-end exists: if the factory threw, the destructor would not run
    // and the list would keep a dangling pointer.
    LiveWorlds().push_back({serial, this});
    Reserve();
}

void PhysicsWorld::Reserve() {
    // Room for a busy level, made once: a level's frames then only reuse it.
    shapeIds.Reserve(RESERVED_RECORDS);
    bodyIds.Reserve(RESERVED_RECORDS);
    // Joints get a quarter of the room: 512 / 4 = 128 records here, and 384 / 4 = 96 spares below.
    jointIds.Reserve(RESERVED_RECORDS / 4);
    colliders.reserve(RESERVED_RECORDS);
    bodies.reserve(RESERVED_RECORDS);
    joints.reserve(RESERVED_RECORDS / 4);
    bySim.reserve(RESERVED_RECORDS);
    pending.reserve(RESERVED_RECORDS);
    batch.reserve(RESERVED_RECORDS);
    added.reserve(RESERVED_RECORDS);
    pullOrder.reserve(RESERVED_RECORDS);
    childScratch.reserve(RESERVED_RECORDS / 4);
    partScratch.reserve(RESERVED_RECORDS / 4);
    triggerScratch.reserve(RESERVED_RECORDS / 4);
    hitScratch.reserve(RESERVED_RECORDS / 4);
    nearestScratch.reserve(RESERVED_RECORDS / 4);
    spareShapes.Fill(SPARE_RECORDS, [] { return std::make_unique<ShapeRecord>(); });
    // Each spare body brings its own part and trigger lists with room for SPARE_PARTS entries, so
    // the first few colliders attached need no allocation.
    spareBodies.Fill(SPARE_RECORDS, [] {
        auto b = std::make_unique<BodyRecord>();
        b->parts.reserve(SPARE_PARTS);
        b->triggers.reserve(SPARE_PARTS);
        return b;
    });
    spareJoints.Fill(SPARE_RECORDS / 4, [] { return std::make_unique<JointRecord>(); });
    if (reportBuffers.empty()) {
        reportBuffers.push_back(std::make_unique<ReportBuffers>());
        ReportBuffers& first = *reportBuffers.front();
        first.deliveries.reserve(RESERVED_RECORDS);
        // Resized, not just reserved: the 512 / 2 = 256 collisions must exist before the loop can
        // make room in their contact lists.
        first.collisions.resize(RESERVED_RECORDS / 2);
        for (Collision& c : first.collisions) c.contacts.reserve(IPhysicsBackend::MAX_PAIR_CONTACTS);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Leaving the list first makes Of() answer nullptr for this world's handles while the rest is
    // torn down.
    std::erase_if(LiveWorlds(), [this](const LiveWorld& w) { return w.world == this; });
    // Components outliving the world keep handles to it; those go stale with its serial number.
    joints.clear();
    bodies.clear();
    colliders.clear();
    backend.reset();
}

PhysicsWorld* PhysicsWorld::BySerial(uint32_t s) {
    for (const LiveWorld& w : LiveWorlds())
        if (w.serial == s) return w.world;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    PhysicsWorld* world = e ? e->FindSystem<PhysicsWorld>() : nullptr;
    // Static, so the warning comes once per run of the program, not once per engine or caller.
    static bool warned = false;
    if (!world && !warned) {
        Log::Warning("no PhysicsWorld in the engine: 3D colliders, bodies and queries do nothing");
        warned = true;
    }
    return world;
}

void PhysicsWorld::SceneUnloading(Scene&) { renewWhenEmpty = true; }

void PhysicsWorld::RenewIfAsked() {
    if (!renewWhenEmpty) return;
    // Cleared before the check below, so the request is used up even when the world turns out not
    // to be empty. Such a world is not renewed when it empties later, unless another scene
    // unloads.
    renewWhenEmpty = false;
    // Something outlived the scene (another scene's body): it keeps its world.
    if (!bodies.empty() || !colliders.empty() || !joints.empty()) return;
    // Read from the old back-end before it is released, so gravity and layer changes made while
    // running carry over instead of going back to the project's values.
    PhysicsSettings now;
    now.gravity = backend->Gravity();
    now.layers = backend->Layers();
    backend.reset();
    // A new serial: a handle from the old simulation can never name a record of the new one.
    serial = NextSerial();
    // The list entry has to follow, or Of() would find no world for handles given out from now on.
    for (LiveWorld& w : LiveWorlds())
        if (w.world == this) w.serial = serial;
    shapeIds.Reset(serial);
    bodyIds.Reset(serial);
    jointIds.Reset(serial);
    // Indexed by the old back-end's shape slots, which mean nothing to the new one.
    bySim.clear();
    pending.clear();
    pullOrder.clear();
    dirty = true;
    pullOrderDirty = false;
    backend = makeBackend(now);
}

// Gravity and the layer table live in the back-end; the world keeps no copy that could drift from
// it.
glm::vec3 PhysicsWorld::Gravity() const { return backend->Gravity(); }
const LayerCollisionTable& PhysicsWorld::Layers() const { return backend->Layers(); }

void PhysicsWorld::SetGravity(const glm::vec3& g) { backend->SetGravity(g); }

void PhysicsWorld::SetLayerCollision(int layer1, int layer2, bool collide) {
    backend->SetLayerCollision(layer1, layer2, collide);
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    Cast(origin, direction, maxDistance, layerMask, triggers, false, nearestScratch);
    // On a miss the caller's hit is left as it was.
    if (nearestScratch.empty()) return false;
    hit = nearestScratch.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    return hits;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              uint32_t layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    Cast(origin, direction, maxDistance, layerMask, triggers, true, out);
}

void PhysicsWorld::Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                        QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& out) {
    out.clear();
    // Flushed before casting, since a collider created after the last flush is still only a queue
    // entry and could not be hit.
    Flush();
    // Triggers are included only for Collide; any other value leaves them out.
    backend->Raycast(origin, direction, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide, all,
                     hitScratch);
    for (const ShapeHit& h : hitScratch) {
        ShapeRecord* c = RecordOfSim(h.shape);
        if (!c) continue;
        RaycastHit hit;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.distance = h.distance;
        hit.collider = c->collider;
        hit.rigidbody = c->body ? c->body->rigidbody : nullptr;
        // The transform is the body's when there is one. A ray that meets a collider on a child
        // object reports that collider, but the transform of the rigidbody it belongs to.
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
        out.push_back(hit);
    }
}

// ---------------------------------------------------------------- records

BodyRecord* PhysicsWorld::RecordOf(const Rigidbody* rb) const {
    // The record must also point back at this same component, so a handle that leads to another
    // component's record gives nullptr.
    BodyRecord* b = rb ? bodyIds.Get(rb->Handle()) : nullptr;
    return b && b->rigidbody == rb ? b : nullptr;
}

ShapeRecord* PhysicsWorld::RecordOf(const Collider* c) const {
    ShapeRecord* cp = c ? shapeIds.Get(c->Handle()) : nullptr;
    return cp && cp->collider == c ? cp : nullptr;
}

ShapeRecord* PhysicsWorld::RecordOfSim(ShapeId sim) const {
    if (sim.index >= bySim.size()) return nullptr;
    ShapeRecord* c = bySim[sim.index];
    // Compares the whole handle, not just the slot. A null handle also has index 0, and without
    // this it would match whatever record sits in slot 0.
    return c && c->sim == sim ? c : nullptr;
}

// Gives the record of a body that is built, flushing first. Validity is checked before the flush,
// so a stale handle does not cause one. The record is fetched after it, because a body still in
// the queue has a valid handle but no record.
BodyRecord* PhysicsWorld::LiveBody(BodyId id) {
    if (!bodyIds.Valid(id)) return nullptr;
    Flush();
    BodyRecord* b = bodyIds.Get(id);
    return b && b->built ? b : nullptr;
}

// Matches by component whatever the kind of entry, where the Destroy calls match by kind and
// handle.
void PhysicsWorld::ForgetPending(Component* c) {
    std::erase_if(pending, [c](const PendingRecord& p) { return p.component == c; });
}

ShapeId PhysicsWorld::CreateShape(Collider* c) {
    // Has to come before Allocate: renewing resets the pools under a new serial, which would make
    // a handle allocated earlier stale at once.
    RenewIfAsked();
    ShapeId id = shapeIds.Allocate();
    PendingRecord p;
    p.kind = PendingRecord::Kind::Collider;
    // A raw pointer, so the component must destroy its shape before it goes away; DestroyShape
    // takes the entry out of the queue.
    p.component = c;
    p.shape = id;
    pending.push_back(p);
    dirty = true;
    return id;
}

BodyId PhysicsWorld::CreateBody(Rigidbody* rb, const glm::vec3& velocity, const glm::vec3& angularVelocity) {
    RenewIfAsked();
    BodyId id = bodyIds.Allocate();
    PendingRecord p;
    p.kind = PendingRecord::Kind::Body;
    p.component = rb;
    p.body = id;
    // The back-end has no body to set these on yet, so they wait in the queue entry.
    p.velocity = velocity;
    p.angularVelocity = angularVelocity;
    pending.push_back(p);
    dirty = true;
    return id;
}

// Uses the same queue as shapes and bodies, which keeps the entries in the order of the Create
// calls.
JointId PhysicsWorld::CreateJoint(JointBase* j) {
    RenewIfAsked();
    JointId id = jointIds.Allocate();
    PendingRecord p;
    p.kind = PendingRecord::Kind::Joint;
    p.component = j;
    p.joint = id;
    pending.push_back(p);
    dirty = true;
    return id;
}

// Handles three stages: a shape still queued has only an entry and a handle, an unresolved one
// also has a record, and a resolved one has a back-end shape as well.
void PhysicsWorld::DestroyShape(ShapeId id) {
    if (!shapeIds.Valid(id)) return;
    // Fetched before Free below, after which the handle no longer leads to the record.
    ShapeRecord* cp = shapeIds.Get(id);
    std::erase_if(pending, [id](const PendingRecord& p) { return p.kind == PendingRecord::Kind::Collider && p.shape == id; });
    shapeIds.Free(id);
    if (!cp) return;
    if (cp->state != ShapeRecord::State::Unresolved) backend->DestroyShape(cp->sim);
    // Losing a solid part changes the body's shape, so the body is marked to be built again. A
    // trigger is no part of that shape and just leaves its list.
    if (cp->state == ShapeRecord::State::Part) {
        std::erase(cp->body->parts, cp);
        cp->body->shapeDirty = true;
        dirty = true;
    } else if (cp->state == ShapeRecord::State::Trigger) {
        std::erase(cp->body->triggers, cp);
    }
    // Cleared before the record is retired, so this slot cannot lead to a record that is no longer
    // in use. An unresolved record has a null sim and is skipped by the lookup.
    if (RecordOfSim(cp->sim) == cp) bySim[cp->sim.index] = nullptr;
    Retire(colliders, cp, spareShapes);
}

void PhysicsWorld::DestroyBody(BodyId id) {
    if (!bodyIds.Valid(id)) return;
    BodyRecord* b = bodyIds.Get(id);
    std::erase_if(pending, [id](const PendingRecord& p) { return p.kind == PendingRecord::Kind::Body && p.body == id; });
    bodyIds.Free(id);
    if (!b) return;
    backend->DestroyBody(b->sim);
    // Its colliders become static, or parts of a body further up, at the next flush.
    for (auto* list : {&b->parts, &b->triggers})
        for (ShapeRecord* p : *list) {
            backend->DestroyShape(p->sim);
            if (RecordOfSim(p->sim) == p) bySim[p->sim.index] = nullptr;
            // The null handle and the Unresolved state go together: DestroyShape leaves the
            // back-end alone for unresolved records, so the shape is not destroyed twice.
            p->sim = {};
            p->state = ShapeRecord::State::Unresolved;
            p->body = nullptr;
        }
    dirty = true;
    // This list holds plain pointers, so the body must leave it before its record is retired.
    std::erase(pullOrder, b);
    Retire(bodies, b, spareBodies);
}

// Goes through the same stages as the other two, but asks for no flush.
void PhysicsWorld::DestroyJoint(JointId id) {
    if (!jointIds.Valid(id)) return;
    JointRecord* jp = jointIds.Get(id);
    std::erase_if(pending, [id](const PendingRecord& p) { return p.kind == PendingRecord::Kind::Joint && p.joint == id; });
    jointIds.Free(id);
    if (!jp) return;
    backend->DestroyJoint(jp->sim);
    Retire(joints, jp, spareJoints);
}

// The shape is not edited in place: its record goes back to unresolved and the next flush resolves
// it anew. A shape still queued has no record and its entry holds no geometry, so there is nothing
// to undo.
void PhysicsWorld::ShapeGeometryChanged(ShapeId id) {
    ShapeRecord* cp = shapeIds.Get(id);
    if (!cp) return;
    Unresolve(*cp);
    dirty = true;
}

// Friction and bounciness go straight to the existing back-end shape, without a rebuild. An
// unresolved record has no such shape yet.
void PhysicsWorld::ShapeMaterialChanged(ShapeId id) {
    ShapeRecord* cp = shapeIds.Get(id);
    if (!cp || cp->state == ShapeRecord::State::Unresolved) return;
    backend->SetShapeMaterial(cp->sim, cp->collider->Friction(), cp->collider->Bounciness());
}

Rigidbody* PhysicsWorld::ShapeBody(ShapeId id) {
    Flush();
    ShapeRecord* cp = shapeIds.Get(id);
    return cp && cp->body ? cp->body->rigidbody : nullptr;
}

bool PhysicsWorld::GetShapeBounds(ShapeId id, glm::vec3& min, glm::vec3& max) {
    Flush();
    ShapeRecord* cp = shapeIds.Get(id);
    // The checks run left to right, so the back-end is asked only about a resolved shape;
    // otherwise the answer is false and min and max stay untouched.
    return cp && cp->state != ShapeRecord::State::Unresolved && backend->GetShapeBounds(cp->sim, min, max);
}

void PhysicsWorld::JointLayoutChanged(JointId id) {
    JointRecord* jp = jointIds.Get(id);
    if (!jp) return;
    // Only the back-end's joint is unbuilt. The record and both handles stay, so the component's
    // handle remains good across the rebuild.
    backend->UnbuildJoint(jp->sim);
    dirty = true;
}

void PhysicsWorld::JointDriveChanged(JointId id) {
    // Just a mark, so several changes in a row cost no back-end call here.
    if (JointRecord* jp = jointIds.Get(id)) jp->driveDirty = true;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::BodySettingsChanged(BodyId id) {
    BodyRecord* b = bodyIds.Get(id);
    if (!b) return;
    // Every setting below is read from the component and sent together, whichever one changed.
    // Drag is not among them and goes through SetBodyDrag. A body still queued has no record and
    // is left alone, with no flush forced.
    BodyDescription d;
    Rigidbody* rb = b->rigidbody;
    d.mass = rb->Mass();
    d.useGravity = rb->UseGravity();
    d.kinematic = rb->IsKinematic();
    d.maxAngularVelocity = rb->MaxAngularVelocity();
    d.constraints = rb->Constraints();
    d.sleepThreshold = rb->SleepThreshold();
    d.sleepDelay = rb->SleepDelay();
    backend->SetBodySettings(b->sim, d);
}

void PhysicsWorld::SetBodyDrag(BodyId id, float drag, float angularDrag) {
    if (BodyRecord* b = bodyIds.Get(id)) backend->SetBodyDrag(b->sim, drag, angularDrag);
}

bool PhysicsWorld::GetBodyState(BodyId id, BodyState& out) {
    BodyRecord* b = LiveBody(id);
    return b && backend->GetBodyState(b->sim, out);
}

bool PhysicsWorld::GetBodyPointVelocity(BodyId id, const glm::vec3& p, glm::vec3& out) {
    BodyRecord* b = LiveBody(id);
    return b && backend->GetBodyPointVelocity(b->sim, p, out);
}

void PhysicsWorld::PlaceBody(BodyId id) {
    BodyRecord* b = LiveBody(id);
    if (!b) return;
    Transform* t = b->rigidbody->transform();
    backend->PlaceBody(b->sim, {t->Position(), t->Rotation()});
    // Notes the transform version now agreed on, so this move does not later look like a new one
    // made by game code and get swept.
    b->syncedVersion = t->Version();
}

// Like the force and sleep calls below, goes through LiveBody, so a call made right after
// CreateBody builds the body first instead of being lost.
void PhysicsWorld::SetBodyVelocity(BodyId id, const glm::vec3& v) {
    if (BodyRecord* b = LiveBody(id)) backend->SetBodyVelocity(b->sim, v);
}
void PhysicsWorld::SetBodyAngularVelocity(BodyId id, const glm::vec3& w) {
    if (BodyRecord* b = LiveBody(id)) backend->SetBodyAngularVelocity(b->sim, w);
}
void PhysicsWorld::AddBodyForce(BodyId id, const glm::vec3& f, ForceMode mode) {
    if (BodyRecord* b = LiveBody(id)) backend->AddBodyForce(b->sim, f, mode);
}
void PhysicsWorld::AddBodyForceAtPosition(BodyId id, const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
    if (BodyRecord* b = LiveBody(id)) backend->AddBodyForceAtPosition(b->sim, f, p, mode);
}
void PhysicsWorld::AddBodyTorque(BodyId id, const glm::vec3& t, ForceMode mode) {
    if (BodyRecord* b = LiveBody(id)) backend->AddBodyTorque(b->sim, t, mode);
}
void PhysicsWorld::AddBodyExplosionForce(BodyId id, float force, const glm::vec3& p, float radius, float up,
                                         ForceMode mode) {
    if (BodyRecord* b = LiveBody(id)) backend->AddBodyExplosionForce(b->sim, force, p, radius, up, mode);
}
void PhysicsWorld::SleepBody(BodyId id) {
    if (BodyRecord* b = LiveBody(id)) backend->SleepBody(b->sim);
}
void PhysicsWorld::WakeBody(BodyId id) {
    if (BodyRecord* b = LiveBody(id)) backend->WakeBody(b->sim);
}

// ---------------------------------------------------------------- counts

int PhysicsWorld::BodyCount() const { return static_cast<int>(bodies.size()); }

// Does not flush, so colliders that are queued or unresolved are not counted, nor are parts and
// triggers.
int PhysicsWorld::StaticColliderCount() const {
    return static_cast<int>(std::count_if(colliders.begin(), colliders.end(),
                                          [](auto& c) { return c->state == ShapeRecord::State::Static; }));
}

// Asks the back-end which joints are built, so one unbuilt by JointLayoutChanged drops out of the
// count until it is built again.
int PhysicsWorld::JointCount() const {
    return static_cast<int>(
        std::count_if(joints.begin(), joints.end(), [this](auto& j) { return backend->IsJointBuilt(j->sim); }));
}

// Bodies are hashed in list order, so two runs match only if they also built their bodies in the
// same order. Raw bytes are hashed, so even 0.0 and -0.0 give different results.
uint64_t PhysicsWorld::StateHash() const {
    uint64_t h = 14695981039346656037ull;
    for (auto& b : bodies) {
        const Transform* t = b->rigidbody->transform();
        glm::vec3 p = t->Position();
        glm::quat q = t->Rotation();
        h = Fnv(h, &p, sizeof p);
        h = Fnv(h, &q, sizeof q);
        BodyState s;
        // Built bodies add their linear velocity too, so two worlds with equal poses but different
        // motion can be told apart.
        if (b->built && backend->GetBodyState(b->sim, s)) {
            float f[3] = {s.velocity.x, s.velocity.y, s.velocity.z};
            h = Fnv(h, f, sizeof f);
        }
    }
    return h;
}

}  // namespace engine
