/*
 * Mirrors engine components into a Bullet world and brings the simulated poses back. Registration
 * and change calls mostly queue work or raise dirty; Flush then builds bodies, shapes and joints
 * in that order. Step looks for changes made by game code, flushes, pushes moved transforms into
 * Bullet, simulates once, pulls the results back and reports contacts. The proxies are owned by
 * lists here while components hold raw pointers to them, so removing a proxy also clears the
 * component's pointer. Transform versions record which poses both sides already agree on, which
 * tells game moves from the simulation's own writes.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/JointBase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Contact materials combine by averaging, as the engine's colliders expect.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Frictions of 0.2 and 0.6 give 0.4, where Bullet's default of multiplying them would give
    // 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// World frame of a collider (rotation of its object, position of its center), scale left out.
btTransform ColliderWorldPose(const Collider* c) {
    // The object's scale affects where the center lands but is not part of the pose; ShapeFactory
    // receives it separately.
    const Transform* t = c->transform();
    return btTransform(ToBt(t->Rotation()), ToBt(t->TransformPoint(c->Shape().center)));
}

// Builds a right-handed frame whose x runs along the joint axis. The secondary vector only settles
// the roll around it and need not be perpendicular.
btQuaternion JointFrameRotation(const glm::vec3& axis, const glm::vec3& secondary) {
    btVector3 x = ToBt(axis);
    // A zero axis cannot be normalized, so it falls back to x.
    if (x.fuzzyZero()) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(secondary);
    btVector3 z = x.cross(y);
    // A zero or parallel secondary vector gives no usable cross product, so a world axis stands in
    // for it: y, or z when x already points nearly along y. For axis (0, 1, 0) that yields z = (1,
    // 0, 0) and, below, y = (0, 0, 1).
    if (z.fuzzyZero()) z = x.cross(std::abs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(0, 0, 1));
    z.normalize();
    y = z.cross(x);
    // The constructor takes its values row by row, so x, y and z end up as the columns.
    btMatrix3x3 m(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    btQuaternion q;
    m.getRotation(q);
    return q;
}

constexpr float DEG = 3.14159265358979f / 180.f;

void SetAxisLimit(btGeneric6DofSpring2Constraint& c, int axis, ConfigurableJointMotion motion, float lo, float hi) {
    // Bullet measures the joint's angles with the opposite sign (its Euler angles are those of the
    // connected frame seen from this one), hence the reversed setter for the angular axes.
    auto set = [&](float a, float b) { axis < 3 ? c.setLimit(axis, a, b) : c.setLimitReversed(axis, a, b); };
    switch (motion) {
        case ConfigurableJointMotion::Locked: set(0, 0); break;
        // Sorted first, because a lower limit above the upper one means a free axis to Bullet: 30
        // and -20 become -20 to 30 instead of no limit at all.
        case ConfigurableJointMotion::Limited: set(std::min(lo, hi), std::max(lo, hi)); break;
        // The reversed setter negates and swaps the pair, which turns (1, -1) into (1, -1) again,
        // so this works for angular axes too.
        case ConfigurableJointMotion::Free: set(1, -1); break;  // lower above upper: free
    }
}

void SetDriveTarget(btGeneric6DofSpring2Constraint& c, const JointDescription& d) {
    btVector3 euler;
    // The angles are split in the same XYZ order the constraint is created with in BuildJoint;
    // another order would aim the springs elsewhere.
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(d.targetRotation)), euler);
    for (int i = 0; i < 3; ++i)
        if (d.angularMotion[i] != ConfigurableJointMotion::Locked) c.setEquilibriumPoint(3 + i, euler[i]);
}

// Lets callers turn down a pose before it gets into Bullet, where a single NaN would spread
// through bounds and contacts.
bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

// A damper alone counts as a drive: it has no target to pull toward but still resists turning.
bool HasDrive(const JointDescription& d) { return d.drive.positionSpring > 0 || d.drive.positionDamper > 0; }

// FNV-1a over raw bytes. The running hash goes in and comes out, so calls can be chained and their
// order matters.
uint64_t Fnv(uint64_t h, const void* data, size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

template <typename T, typename P>
void EraseOwned(std::vector<std::unique_ptr<T>>& list, const P* item) {
    // The item must be in the list, as erasing end() is undefined. This frees the object, so no
    // raw pointer to it may be used afterwards.
    list.erase(std::find_if(list.begin(), list.end(), [item](auto& p) { return p.get() == item; }));
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& owner, const PhysicsSettings& s)
    : owner(owner), settings(s), filter(settings.layers) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world works with raw pointers to these four objects, which stay owned here and have to
    // outlive it.
    world = std::make_unique<EngineDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(ToBt(settings.gravity));
    world->getPairCache()->setOverlapFilterCallback(&filter);
    queries = std::make_unique<PhysicsQueries>(*world, filter);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components outlive us here and there; they must not reach back into a dead world.
    for (auto& j : joints) {
        // Constraints go first because they refer to the rigid bodies taken out in the next loop.
        TeardownJoint(*j);
        j->joint->proxy = nullptr;
        j->joint->world = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        b->rigidbody->proxy = nullptr;
        b->rigidbody->world = nullptr;
    }
    for (auto& c : colliders) {
        RemoveOwnObject(*c);
        c->collider->proxy = nullptr;
        c->collider->world = nullptr;
    }
    // Components still in the queue have no proxy yet, but they already point to this world.
    for (auto& p : pending) {
        if (auto* rb = dynamic_cast<Rigidbody*>(p.component)) rb->world = nullptr;
        if (auto* c = dynamic_cast<Collider*>(p.component)) c->world = nullptr;
        if (auto* j = dynamic_cast<JointBase*>(p.component)) j->world = nullptr;
    }
    joints.clear();
    bodies.clear();
    colliders.clear();
    // Released by hand once the proxies are gone, while the dispatcher, broadphase, solver and
    // configuration it was given still exist.
    world.reset();
}

// ---------------------------------------------------------------- registration

void PhysicsWorldImpl::AddCollider(Collider* c) {
    // Nothing is created yet. Waiting for the flush lets a collider find a body that was enabled
    // just after it.
    pending.push_back({Pending::Kind::Collider, c});
    dirty = true;
}

void PhysicsWorldImpl::AddBody(Rigidbody* rb) {
    pending.push_back({Pending::Kind::Body, rb});
    dirty = true;
}

void PhysicsWorldImpl::AddJoint(JointBase* j) {
    pending.push_back({Pending::Kind::Joint, j});
    dirty = true;
}

// Works whether the collider is still queued or already has its proxy; without a proxy, clearing
// the queue is all there is to do.
void PhysicsWorldImpl::RemoveCollider(Collider* c) {
    std::erase_if(pending, [c](const Pending& p) { return p.component == c; });
    ColliderProxy* cp = c->proxy;
    if (!cp) return;
    // The contact tracker has to let go of the proxy before it is freed below.
    contacts.Forget(cp);
    if (cp->state == ColliderProxy::State::Part) {
        std::erase(cp->body->parts, cp);
        cp->body->shapeDirty = true;
        // The body in Bullet still uses this shape, alone or inside its compound. It is parked
        // here until the flush has given the body another one.
        retiredShapes.push_back(std::move(cp->shape));
        dirty = true;
    } else {
        if (cp->state == ColliderProxy::State::Trigger) std::erase(cp->body->triggers, cp);
        // Takes the collision object out before the proxy is erased together with the shape that
        // object points to. An unresolved collider has no object, and the call then does nothing.
        RemoveOwnObject(*cp);
    }
    c->proxy = nullptr;
    EraseOwned(colliders, cp);
}

void PhysicsWorldImpl::RemoveBody(Rigidbody* rb) {
    std::erase_if(pending, [rb](const Pending& p) { return p.component == rb; });
    BodyProxy* b = rb->proxy;
    if (!b) return;
    // A constraint holds references to its two rigid bodies, so it must be gone before either of
    // them is.
    TeardownJointsOf(*b);
    // TeardownJoint leaves own and connected as they were, so joints torn down earlier may still
    // point to this proxy.
    for (auto& j : joints)
        if (j->own == b || j->connected == b) j->own = j->connected = nullptr;
    if (b->inWorld) world->removeRigidBody(b->body.get());
    b->inWorld = false;
    // Its colliders become static, or parts of a body further up, at the next flush.
    for (ColliderProxy* p : b->parts) {
        contacts.Forget(p);
        p->state = ColliderProxy::State::Unresolved;
        p->body = nullptr;
        // The compound retired below may still list this shape as a child, so both are kept until
        // the next flush.
        retiredShapes.push_back(std::move(p->shape));
    }
    for (ColliderProxy* t : b->triggers) {
        contacts.Forget(t);
        // Triggers are separate collision objects that were placed relative to this body. The next
        // flush makes new ones under whatever owner it then finds.
        RemoveOwnObject(*t);
        t->state = ColliderProxy::State::Unresolved;
        t->body = nullptr;
    }
    if (b->compound) retiredCompounds.push_back(std::move(b->compound));
    dirty = true;
    // A re-enabled body starts at rest.
    rb->velocity = rb->angularVelocity = glm::vec3(0);
    rb->proxy = nullptr;
    // pullOrder holds raw pointers, and PullBodies would otherwise follow this one after it is
    // freed.
    std::erase(pullOrder, b);
    EraseOwned(bodies, b);
}

void PhysicsWorldImpl::RemoveJoint(JointBase* j) {
    std::erase_if(pending, [j](const Pending& p) { return p.component == j; });
    JointProxy* jp = j->proxy;
    if (!jp) return;
    TeardownJoint(*jp);
    j->proxy = nullptr;
    EraseOwned(joints, jp);
}

// The shape is not altered in place. The collider goes back to unresolved, and the next flush
// makes a new shape from its current values.
void PhysicsWorldImpl::ColliderGeometryChanged(Collider* c) {
    if (!c->proxy) return;
    Unresolve(*c->proxy);
    dirty = true;
}

void PhysicsWorldImpl::ColliderMaterialChanged(Collider* c) {
    ColliderProxy* cp = c->proxy;
    if (!cp) return;
    // Static colliders and triggers carry the material on their own object; a part has none, and
    // its material reaches Bullet through the body.
    if (cp->object) {
        cp->object->setFriction(c->Friction());
        cp->object->setRestitution(c->Bounciness());
    }
    if (cp->state == ColliderProxy::State::Part && cp->body->body) ApplySettings(*cp->body);
}

void PhysicsWorldImpl::BodySettingsChanged(Rigidbody* rb) {
    BodyProxy* b = rb->proxy;
    // With no Bullet body yet there is nothing to update, since RebuildBody reads the component's
    // settings itself.
    if (!b || !b->body) return;
    if (b->IsKinematic() != rb->IsKinematic() && b->inWorld) {
        // Bullet files kinematic and dynamic bodies apart: take it out and put it back.
        TeardownJointsOf(*b);
        world->removeRigidBody(b->body.get());
        // Mass and the kinematic flag have to be right before addRigidBody, which files the body
        // according to them.
        ApplySettings(*b);
        world->addRigidBody(b->body.get());
        ApplySettings(*b);  // addRigidBody resets gravity
        dirty = true;
        return;
    }
    ApplySettings(*b);
}

// The rest pose stays on the component, so the rebuilt constraint keeps the same neutral position.
void PhysicsWorldImpl::JointLayoutChanged(JointBase* j) {
    if (!j->proxy) return;
    TeardownJoint(*j->proxy);
    dirty = true;
}

// Only marked here. PushBodies hands the new target to the existing constraint, without a rebuild.
void PhysicsWorldImpl::JointDriveChanged(JointBase* j) {
    if (j->proxy) j->proxy->driveDirty = true;
}

// ---------------------------------------------------------------- flush

void PhysicsWorldImpl::AdoptExisting() {
    // Components enabled before this world was added to the engine join it now.
    adopted = true;
    // adopted is already set at this point, so without a current engine the search is not repeated
    // on later flushes.
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    std::vector<Scene*> scenes;
    for (auto& s : e->Scenes()) scenes.push_back(s.get());
    scenes.push_back(e->PersistentScene());
    for (Scene* s : scenes) {
        if (!s->IsRunning()) continue;
        for (GameObject* go : s->AllObjects()) {
            for (auto& comp : go->Components()) {
                // Components that are disabled or not yet awake are left out here.
                if (!comp->IsActiveAndEnabled() || !comp->HasAwoken()) continue;
                // The check on world keeps a component that has already registered from being
                // queued twice.
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->world) {
                    rb->world = &owner;
                    AddBody(rb);
                } else if (auto* c = dynamic_cast<Collider*>(comp.get()); c && !c->world) {
                    c->world = &owner;
                    AddCollider(c);
                } else if (auto* j = dynamic_cast<JointBase*>(comp.get()); j && !j->world) {
                    j->world = &owner;
                    AddJoint(j);
                }
            }
        }
    }
}

// Climbs from the collider's own object and takes the nearest body that has a proxy. A Rigidbody
// without one is passed over: if only the grandparent's body is in the world, the collider belongs
// to that.
BodyProxy* PhysicsWorldImpl::OwnerBodyOf(Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->Parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->proxy) return rb->proxy;
    return nullptr;
}

void PhysicsWorldImpl::Flush() {
    if (!adopted) AdoptExisting();
    if (!dirty) return;
    std::vector<Pending> batch;
    // Components queued while the flush runs go to the emptied pending list and wait for the next
    // flush.
    batch.swap(pending);
    // Bodies first, so colliders enabled with them find them.
    std::vector<BodyProxy*> added;
    for (const Pending& p : batch) {
        if (p.kind != Pending::Kind::Body) continue;
        auto* rb = static_cast<Rigidbody*>(p.component);
        // A body queued twice still gets a single proxy.
        if (rb->proxy) continue;
        bodies.push_back(std::make_unique<BodyProxy>(rb));
        rb->proxy = bodies.back().get();
        added.push_back(rb->proxy);
        pullOrderDirty = true;
    }
    // Colliders already in the world below a new body now belong to it.
    for (BodyProxy* b : added)
        for (Collider* c : b->rigidbody->gameObject()->GetComponentsInChildren<Collider>())
            if (c->proxy && c->proxy->state != ColliderProxy::State::Unresolved && OwnerBodyOf(c) != c->proxy->body)
                Unresolve(*c->proxy);
    // Runs once all new bodies have proxies. Colliders and joints only get theirs here; the loops
    // below do the real building.
    for (const Pending& p : batch) {
        if (p.kind == Pending::Kind::Collider) {
            auto* c = static_cast<Collider*>(p.component);
            if (c->proxy) continue;
            colliders.push_back(std::make_unique<ColliderProxy>(c));
            c->proxy = colliders.back().get();
        } else if (p.kind == Pending::Kind::Joint) {
            auto* j = static_cast<JointBase*>(p.component);
            if (j->proxy) continue;
            joints.push_back(std::make_unique<JointProxy>(j));
            j->proxy = joints.back().get();
        }
    }
    // Covers new colliders as well as older ones that Unresolve sent back.
    for (auto& c : colliders)
        if (c->state == ColliderProxy::State::Unresolved) Resolve(*c);
    // All shapes are attached by now, so a body that gained several colliders is built just once.
    for (auto& b : bodies)
        if (b->shapeDirty) RebuildBody(*b);
    // The bodies that used these shapes and compounds have been rebuilt or removed, so nothing in
    // Bullet refers to them any more.
    retiredShapes.clear();
    retiredCompounds.clear();
    // Joints come last because they need both bodies in the world and their final mass frames. One
    // whose body is missing stays pending until a later flush.
    for (auto& j : joints)
        if (j->pending && !j->abandoned) BuildJoint(*j);
    if (pullOrderDirty) SortPullOrder();
    // Drops the flag raised by work done during this flush. Only components queued in the meantime
    // leave it set.
    dirty = !pending.empty();
}

void PhysicsWorldImpl::Teleport(Rigidbody* rb, const glm::vec3& position, const glm::quat& rotation) {
    Transform* t = rb->transform();
    // The transform is written before LiveBody flushes, so a body built by that flush already
    // starts at the new place.
    t->SetPositionAndRotation(position, rotation);
    BodyProxy* b = LiveBody(rb);
    if (!b) return;
    // Bullet's pose for a body is that of its centre of mass, hence the mass frame on the right.
    btTransform pose = PoseOf(t) * b->massFrame;
    if (b->IsKinematic()) {
        // Placed, not moved: no velocity comes of it.
        b->body->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
        // they have to be equal here.
        b->body->setInterpolationWorldTransform(pose);
    } else {
        b->body->setCenterOfMassTransform(pose);
        b->body->activate(true);
    }
    // Queries made before the next step should find the body at its new place.
    world->updateSingleAabb(b->body.get());
    // Marks the move as handled. Otherwise PushBodies would see a changed version and treat it as
    // a move by game code.
    b->syncedVersion = t->Version();
}

// Flushes first, so a body enabled a moment ago can be used right away. The result is null when
// the body is not in the world.
BodyProxy* PhysicsWorldImpl::LiveBody(Rigidbody* rb) {
    Flush();
    BodyProxy* b = rb->proxy;
    return b && b->inWorld ? b : nullptr;
}

void PhysicsWorldImpl::Resolve(ColliderProxy& c) {
    Collider* col = c.collider;
    Transform* t = col->transform();
    c.layer = col->gameObject()->Layer();
    c.trigger = col->IsTrigger();
    // Kept so that SyncStructure can notice a later change of scale, which calls for a new shape.
    c.builtScale = t->LossyScale();
    ShapeFactory::Built built = ShapeFactory::Make(col->Shape(), c.builtScale);
    c.shape = std::move(built.shape);
    // Leads from a shape found in Bullet back to its collider.
    c.shape->setUserPointer(&c);
    // RebuildBody shares out the body's mass among its parts by volume.
    c.volume = built.volume;
    BodyProxy* b = OwnerBodyOf(col);
    c.body = b;
    if (!b) {
        c.state = ColliderProxy::State::Static;
        AddOwnObject(c, ColliderWorldPose(col));
        c.syncedVersion = t->Version();
    } else {
        // Neither kind gets an object yet. RebuildBody places triggers once the mass frame is
        // known, and parts live inside the body's own shape.
        c.state = c.trigger ? ColliderProxy::State::Trigger : ColliderProxy::State::Part;
        (c.trigger ? b->triggers : b->parts).push_back(&c);
        b->shapeDirty = true;
    }
}

void PhysicsWorldImpl::Unresolve(ColliderProxy& c) {
    // Any contact remembered for this collider belongs to the shape that is about to go.
    contacts.Forget(&c);
    switch (c.state) {
        case ColliderProxy::State::Unresolved: return;
        case ColliderProxy::State::Static: RemoveOwnObject(c); break;
        case ColliderProxy::State::Trigger:
            // Unlike a part, a trigger has no share in mass or compound, so the body itself needs
            // no rebuild.
            RemoveOwnObject(c);
            std::erase(c.body->triggers, &c);
            break;
        case ColliderProxy::State::Part:
            std::erase(c.body->parts, &c);
            c.body->shapeDirty = true;
            break;
    }
    // A body not yet rebuilt may still use the shape, so it is kept until the flush is done with
    // bodies.
    retiredShapes.push_back(std::move(c.shape));
    c.state = ColliderProxy::State::Unresolved;
    // Cleared last, since the cases above reach the body's lists through it.
    c.body = nullptr;
    dirty = true;
}

void PhysicsWorldImpl::AddOwnObject(ColliderProxy& c, const btTransform& pose) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(pose);
    c.object->setFriction(c.collider->Friction());
    c.object->setRestitution(c.collider->Bounciness());
    // The cast to ProxyBase comes before the conversion to void*, because bodies and colliders
    // share this slot and the pointer must read back as the common base.
    c.object->setUserPointer(static_cast<ProxyBase*>(&c));
    // Overlaps are still found, but the solver does not push anything out of a trigger.
    if (c.trigger) c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world->addCollisionObject(c.object.get());
}

void PhysicsWorldImpl::RemoveOwnObject(ColliderProxy& c) {
    if (!c.object) return;
    // The broadphase handle tells whether the object was really added to the world. After the
    // reset, calling this again has no effect.
    if (c.object->getBroadphaseHandle()) world->removeCollisionObject(c.object.get());
    c.object.reset();
}

// Builds the shape, mass frame and inertia from the current parts and puts the body into the
// world. An existing btRigidBody is taken out and reused, so its velocity carries over; its joints
// are torn down and built again later in the flush.
void PhysicsWorldImpl::RebuildBody(BodyProxy& b) {
    Rigidbody* rb = b.rigidbody;
    Transform* t = rb->transform();
    btTransform objectPose = PoseOf(t);
    // The component's velocities count only for the first build. After that the Bullet body holds
    // the current ones.
    btVector3 linear = ToBt(rb->velocity), angular = ToBt(rb->angularVelocity);
    if (b.body) {
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
    }
    if (b.inWorld) {
        // Joint frames are relative to the mass frame, which may change below.
        TeardownJointsOf(b);
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    // The rigid body points to this compound until setCollisionShape replaces it, so it cannot be
    // freed yet.
    if (b.compound) retiredCompounds.push_back(std::move(b.compound));

    // Frames of the parts in the object's frame; the mass frame sits at their centre of mass.
    float mass = std::max(rb->Mass(), 1e-6f);
    std::vector<btTransform> frames;
    for (ColliderProxy* p : b.parts) frames.push_back(objectPose.inverse() * ColliderWorldPose(p->collider));
    btCollisionShape* shape = nullptr;
    btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube, for a body with no parts
    // A single part needs no compound. Its frame becomes the mass frame, so for an unscaled object
    // with a shape centered at (0, 1, 0) the body's origin sits one unit above the object's.
    if (b.parts.size() == 1) {
        b.massFrame = frames[0];
        shape = b.parts[0]->shape.get();
        shape->calculateLocalInertia(mass, inertia);
        b.parts[0]->localPose.setIdentity();
    } else {
        // A throwaway compound in the object's frame, used only to find the centre of mass and the
        // principal axes. The one the body keeps is made below, relative to them.
        auto scratch = std::make_unique<btCompoundShape>(false);
        std::vector<btScalar> masses;
        float totalVolume = 0;
        for (ColliderProxy* p : b.parts) totalVolume += p->volume;
        for (size_t i = 0; i < b.parts.size(); ++i) {
            scratch->addChildShape(frames[i], b.parts[i]->shape.get());
            // Volumes of 3 and 1 with a mass of 8 give 6 and 2. When there is no volume at all,
            // the parts share equally, which avoids dividing by zero.
            masses.push_back(totalVolume > 0 ? mass * b.parts[i]->volume / totalVolume : mass / b.parts.size());
        }
        b.massFrame.setIdentity();
        // Left out for a body with no parts, which keeps the identity frame and the inertia of the
        // cube above.
        if (!b.parts.empty()) scratch->calculatePrincipalAxisTransform(masses.data(), b.massFrame, inertia);
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        for (size_t i = 0; i < b.parts.size(); ++i) {
            // Moves the part from the object's frame to the mass frame, so it stays in the same
            // place once the body sits at its centre of mass.
            b.parts[i]->localPose = b.massFrame.inverse() * frames[i];
            b.compound->addChildShape(b.parts[i]->localPose, b.parts[i]->shape.get());
        }
        shape = b.compound.get();
    }
    // The comparison is negated so that NaN fails it as well. Zero, negative and infinite values
    // are also replaced by a tiny positive one.
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-9f) || !std::isfinite(inertia[i])) inertia[i] = 1e-9f;
    // ApplySettings needs it again whenever it sets the mass, for instance when a kinematic body
    // turns dynamic.
    b.localInertia = inertia;
    // Relative to the mass frame, because PlaceTriggers multiplies it with the body's
    // centre-of-mass transform.
    for (ColliderProxy* tr : b.triggers)
        tr->localPose = b.massFrame.inverse() * objectPose.inverse() * ColliderWorldPose(tr->collider);

    if (!b.body) {
        // No motion state is given; PullBodies reads the poses directly.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<ProxyBase*>(&b));
    } else {
        b.body->setCollisionShape(shape);
    }
    b.body->setCenterOfMassTransform(objectPose * b.massFrame);
    // The masks must be ready before addRigidBody brings the body into the broadphase, where pairs
    // are filtered.
    UpdateMasks(b);
    ApplySettings(b);
    world->addRigidBody(b.body.get());
    ApplySettings(b);  // addRigidBody resets gravity
    b.inWorld = true;
    if (!b.IsKinematic()) {
        // The factor is 0 on frozen axes: (1, 2, 3) with Y frozen goes on as (1, 0, 3).
        b.body->setLinearVelocity(linear * b.body->getLinearFactor());
        b.body->setAngularVelocity(angular * b.body->getAngularFactor());
    }
    for (ColliderProxy* tr : b.triggers) {
        // Triggers that already have an object keep it, and PlaceTriggers moves it before the next
        // step.
        if (tr->object) continue;
        AddOwnObject(*tr, b.body->getCenterOfMassTransform() * tr->localPose);
    }
    b.syncedVersion = t->Version();
    // The offset from the body's version stays the same when both rise together, so SyncStructure
    // can tell a part moved within the body from one carried along by it.
    for (ColliderProxy* p : b.parts) p->syncedVersion = p->collider->transform()->Version() - b.syncedVersion;
    for (ColliderProxy* p : b.triggers) p->syncedVersion = p->collider->transform()->Version() - b.syncedVersion;
    b.shapeDirty = false;
    dirty = true;  // its joints are rebuilt in this flush
}

// A body enters the broadphase as one object, so it carries the layers of all its parts: with
// parts on layers 2 and 5 it has the bits of both. Without parts both masks are 0.
void PhysicsWorldImpl::UpdateMasks(BodyProxy& b) {
    b.layerBits = b.collideMask = 0;
    for (ColliderProxy* p : b.parts) {
        b.layerBits |= p->LayerBit();
        b.collideMask |= settings.layers.Mask(p->layer);
    }
}

// Copies the component's settings onto the Bullet body and can be run again at any time. It needs
// b.body and a current localInertia.
void PhysicsWorldImpl::ApplySettings(BodyProxy& b) {
    Rigidbody* rb = b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb->IsKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Kinematic bodies follow their transform and must not fall asleep, or Bullet would stop
        // taking in their moves.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Only undoes the state set for kinematic bodies. A dynamic body that is asleep stays
        // asleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    auto freeze = [&](RigidbodyConstraints flag) { return HasConstraint(rb->Constraints(), flag) ? 0.f : 1.f; };
    body.setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                   freeze(RigidbodyConstraints::FreezePositionY),
                                   freeze(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                    freeze(RigidbodyConstraints::FreezeRotationY),
                                    freeze(RigidbodyConstraints::FreezeRotationZ)));
    if (!rb->IsKinematic()) body.setMassProps(std::max(rb->Mass(), 1e-6f), b.localInertia);
    body.updateInertiaTensor();
    // Comes after the mass is set, because setGravity turns the acceleration into a force using
    // the current mass.
    if (rb->UseGravity() && !rb->IsKinematic()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world->getGravity());
    } else {
        // Without this flag the world would give the body its own gravity again in addRigidBody
        // and setGravity.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    b.maxAngularSpeed = std::max(rb->MaxAngularVelocity(), 0.f);
    // A body made of several colliders takes the material of the first.
    if (!b.parts.empty()) {
        body.setFriction(b.parts[0]->collider->Friction());
        body.setRestitution(b.parts[0]->collider->Bounciness());
    }
    body.setSleepingThresholds(SLEEP_LINEAR_SPEED, SLEEP_ANGULAR_SPEED);
    b.appliedStep = -1;  // damping is worked out again on the next step
}

void PhysicsWorldImpl::ApplyDamping(BodyProxy& b, float dt) {
    Rigidbody* rb = b.rigidbody;
    // The powers below are worked out again only when the step length or a drag value has changed.
    if (b.appliedStep == dt && b.appliedDrag == rb->Drag() && b.appliedAngularDrag == rb->AngularDrag()) return;
    // Bullet scales velocity by (1 - d)^dt; drag takes drag × dt of the velocity each step.
    auto map = [dt](float drag) {
        // For drag 2 and dt 0.02, keep is 0.96 and the damping is 1 - 0.96^50, about 0.87. Bullet
        // then scales by 0.13^0.02, which is 0.96 again.
        float keep = 1 - drag * dt;
        // Drag of 1 / dt or more takes all the velocity in one step. A negative base would also
        // make pow return NaN.
        if (keep <= 0) return 1.f;
        return 1 - std::pow(keep, 1 / dt);
    };
    b.body->setDamping(map(std::max(rb->Drag(), 0.f)), map(std::max(rb->AngularDrag(), 0.f)));
    b.appliedStep = dt;
    b.appliedDrag = rb->Drag();
    b.appliedAngularDrag = rb->AngularDrag();
}

void PhysicsWorldImpl::SortPullOrder() {
    pullOrder.clear();
    for (auto& b : bodies) {
        b->depth = 0;
        b->nested = false;
        // Every ancestor adds to the depth, but only one with a body in the world makes this body
        // nested, which PullBodies uses.
        for (const Transform* t = b->rigidbody->transform()->Parent(); t; t = t->Parent()) {
            ++b->depth;
            if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->proxy) b->nested = true;
        }
        pullOrder.push_back(b.get());
    }
    // Parents are written before their children, so a child's world pose is the last word.
    std::stable_sort(pullOrder.begin(), pullOrder.end(), [](auto* x, auto* y) { return x->depth < y->depth; });
    pullOrderDirty = false;
}

// ---------------------------------------------------------------- joints

void PhysicsWorldImpl::BuildJoint(JointProxy& j) {
    JointBase* jb = j.joint;
    Rigidbody* ownRb = jb->gameObject()->GetComponent<Rigidbody>();
    if (!ownRb) {
        if (!j.warned) Log::Warning("joint on \"" + jb->gameObject()->Name() + "\" has no Rigidbody on its object");
        // The joint stays pending and may come through here on many flushes, so it warns only
        // once.
        j.warned = true;
        return;
    }
    BodyProxy* own = ownRb->proxy;
    // Returning without clearing pending lets a later flush try again once the body is in the
    // world.
    if (!own || !own->inWorld) return;
    BodyProxy* other = nullptr;
    if (jb->connectedBody) {
        // connectedBody may point to a destroyed object, so it is checked by id before anything is
        // read through it.
        if (Object::FindById(jb->connectedId) != jb->connectedBody) {
            j.abandoned = true;  // destroyed: the joint is gone with it
            return;
        }
        other = jb->connectedBody->proxy;
        if (!other || !other->inWorld) return;
        if (other == own) return;
    }
    JointDescription d = jb->Describe();
    Transform* ownT = jb->transform();
    // The rest pose is taken once per connected body and then reused. Measuring it anew on each
    // rebuild would make a bent joint treat its current position as neutral.
    if (!jb->hasRest || jb->restConnectedId != jb->connectedId) {
        btTransform ownPose = PoseOf(ownT);
        btTransform inOwn(JointFrameRotation(d.axis, d.secondaryAxis), ownPose.invXform(ToBt(ownT->TransformPoint(jb->anchor))));
        btTransform jointWorld = ownPose * inOwn;
        // Unrotated, with this body at height 2, the anchor at 3 and the other body at 5, the
        // joint sits at +1 in the first frame and -2 in the second. With no connected body, the
        // second frame is the world's.
        btTransform inConnected = other ? PoseOf(jb->connectedBody->transform()).inverse() * jointWorld : jointWorld;
        jb->restPosInOwn = ToGlm(inOwn.getOrigin());
        jb->restRotInOwn = ToGlm(inOwn.getRotation());
        jb->restPosInConnected = ToGlm(inConnected.getOrigin());
        jb->restRotInConnected = ToGlm(inConnected.getRotation());
        jb->restConnectedId = jb->connectedId;
        jb->hasRest = true;
    }
    // The rest pose is kept in object frames, which do not change when colliders come and go. Only
    // here is it shifted to the mass frame that Bullet measures from.
    btTransform frameOwn = own->massFrame.inverse() * btTransform(ToBt(jb->restRotInOwn), ToBt(jb->restPosInOwn));
    btTransform frameConnected(ToBt(jb->restRotInConnected), ToBt(jb->restPosInConnected));
    if (other) frameConnected = other->massFrame.inverse() * frameConnected;
    btRigidBody& a = other ? *other->body : btTypedConstraint::getFixedBody();
    // Connected side first: the constraint then measures this body against the connected one.
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, *own->body, frameConnected, frameOwn, RO_XYZ);
    auto& c = *j.constraint;
    // One linear limit serves all three axes, symmetrically: 0.5 allows -0.5 to 0.5 on each axis
    // that is limited.
    for (int i = 0; i < 3; ++i) SetAxisLimit(c, i, d.linearMotion[i], -d.linearLimit, d.linearLimit);
    for (int i = 0; i < 3; ++i) SetAxisLimit(c, 3 + i, d.angularMotion[i], d.angularLow[i] * DEG, d.angularHigh[i] * DEG);
    if (HasDrive(d)) {
        for (int i = 0; i < 3; ++i) {
            // A spring on a locked axis would only work against the limit, so the drive leaves it
            // out.
            if (d.angularMotion[i] == ConfigurableJointMotion::Locked) continue;
            c.enableSpring(3 + i, true);
            c.setStiffness(3 + i, d.drive.positionSpring);
            c.setDamping(3 + i, d.drive.positionDamper);
        }
        SetDriveTarget(c, d);
    }
    // Bullet's parameter asks whether to disable collisions between the two bodies, hence the
    // negation.
    world->addConstraint(&c, !jb->enableCollision);
    // A sleeping body would not respond to its new constraint.
    own->body->activate(true);
    if (other) other->body->activate(true);
    j.own = own;
    j.connected = other;
    j.pending = false;
    j.driveDirty = false;
}

// Marks the joint for rebuilding even when no constraint exists. own and connected keep their old
// values, so they mean something only while there is a constraint.
void PhysicsWorldImpl::TeardownJoint(JointProxy& j) {
    if (j.constraint) {
        world->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.pending = true;
    dirty = true;
}

void PhysicsWorldImpl::TeardownJointsOf(const BodyProxy& b) {
    for (auto& j : joints)
        if (j->constraint && (j->own == &b || j->connected == &b)) TeardownJoint(*j);
}

// ---------------------------------------------------------------- step

void PhysicsWorldImpl::SyncStructure() {
    // Layers changed by game code.
    for (auto& c : colliders) {
        // The layer is compared on each step, so a change made on the object is picked up here.
        int layer = c->collider->gameObject()->Layer();
        // An unresolved collider reads its layer when it is resolved.
        if (layer == c->layer || c->state == ColliderProxy::State::Unresolved) continue;
        c->layer = layer;
        if (c->object) world->refreshBroadphaseProxy(c->object.get());
        if (c->state == ColliderProxy::State::Part && c->body->inWorld) {
            // The masks have to be current before the refresh makes the body's pairs again.
            UpdateMasks(*c->body);
            world->refreshBroadphaseProxy(c->body->body.get());
        }
    }
    // Static colliders moved or scaled by game code.
    for (auto& c : colliders) {
        if (c->state != ColliderProxy::State::Static) continue;
        Transform* t = c->collider->transform();
        uint64_t v = t->Version();
        if (v == c->syncedVersion) continue;
        // Noted before the pose is checked, so a move to a non-finite place warns once and not on
        // every step.
        c->syncedVersion = v;
        // Shapes are built for a fixed scale. A new scale sends the collider back for the flush
        // that follows in Step, while a plain move only needs a new pose.
        if (t->LossyScale() != c->builtScale) {
            Unresolve(*c);
            continue;
        }
        btTransform pose = ColliderWorldPose(c->collider);
        if (Finite(pose))
            c->object->setWorldTransform(pose);
        else
            Log::Warning("\"" + t->gameObject()->Name() + "\" was moved to a non-finite place; its collider stays put");
    }
    // Parts moved within their body, or rescaled.
    for (auto& b : bodies) {
        if (!b->inWorld) continue;
        uint64_t v = b->rigidbody->transform()->Version();
        bool bodyMoved = v != b->syncedVersion;
        auto check = [&](std::vector<ColliderProxy*>& list) {
            for (size_t i = 0; i < list.size(); ++i) {
                ColliderProxy* p = list[i];
                Transform* pt = p->collider->transform();
                if (bodyMoved && pt->LossyScale() != p->builtScale) {
                    Unresolve(*p);
                    // Unresolve has erased this entry and the next one slid into its place.
                    // Stepping back from 0 wraps around, and the loop's ++i brings it to 0 again.
                    --i;
                    continue;
                }
                // A collider on the body's own object shares its transform and cannot move against
                // it. For others, a saved offset of 7 that now reads 8 means the part moved by
                // itself.
                if (pt != b->rigidbody->transform() && pt->Version() - v != p->syncedVersion) b->shapeDirty = true;
            }
        };
        check(b->parts);
        check(b->triggers);
        // Step calls Flush right after this, and it would return early without the flag.
        if (b->shapeDirty) dirty = true;
    }
}

void PhysicsWorldImpl::PushBodies(float dt) {
    // The bounds of the whole world are refreshed at most once per call, and only if some body
    // needs a sweep.
    bool aabbsFresh = false;
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        Transform* t = b.rigidbody->transform();
        uint64_t v = t->Version();
        // Pulls, teleports and rebuilds store the version after their own writes, so a difference
        // here comes from somewhere else.
        if (v != b.syncedVersion) {
            // Moved by game code: go there, stopping at the first new obstacle on the way.
            btTransform from = body.getCenterOfMassTransform();
            btTransform to = PoseOf(t) * b.massFrame;
            if (!Finite(to)) {
                // A transform gone to infinity or NaN is not followed; the body stays where it was.
                Log::Warning("\"" + t->gameObject()->Name() + "\" was moved to a non-finite place; its body stays put");
                btTransform stay = b.ObjectPose();
                t->SetPositionAndRotation(ToGlm(stay.getOrigin()), ToGlm(stay.getRotation()));
                // Read after the transform was put back, so the correction is not taken for
                // another move.
                b.syncedVersion = t->Version();
                continue;
            }
            btTransform target = to;
            // A body with no parts has nothing to sweep, and a transform written with the same
            // pose has no path to check.
            if (!b.parts.empty() && (to.getOrigin() != from.getOrigin() || to.getRotation() != from.getRotation())) {
                if (!aabbsFresh) {
                    world->updateAabbs();
                    aabbsFresh = true;
                }
                ignoreScratch.clear();
                // What the body already touches is left out of the sweep; otherwise something
                // resting on a floor would be stopped at once when moved along it.
                contacts.TouchingObjects(&b, ignoreScratch);
                PhysicsQueries::SweepHit hit;
                if (queries->Sweep(b, from, to, ignoreScratch, hit)) {
                    btVector3 motion = to.getOrigin() - from.getOrigin();
                    float length = motion.length();
                    // Lets the body go slightly past the hit, but not beyond the requested end: a
                    // move of 10 that hits at 0.4 has 6 left, so depth is at most 6.
                    float depth = std::min(SWEEP_CONTACT_DEPTH, length * (1 - hit.fraction));
                    btVector3 origin = from.getOrigin() + motion * hit.fraction;
                    // A pure rotation has zero length and no direction to divide out.
                    if (length > 0) origin += motion / length * depth;
                    target = btTransform(from.getRotation().slerp(to.getRotation(), hit.fraction), origin);
                    // Converts from the mass frame back to the object's frame, so the transform
                    // shows where the body really stopped.
                    btTransform objectPose = target * b.massFrame.inverse();
                    t->SetPositionAndRotation(ToGlm(objectPose.getOrigin()), ToGlm(objectPose.getRotation()));
                }
            }
            if (b.IsKinematic()) {
                body.setWorldTransform(target);  // Bullet derives its velocity from the move
            } else {
                body.setCenterOfMassTransform(target);
                body.activate(true);
            }
            // Later bodies in this loop sweep against the same bounds and have to find this one at
            // its new place.
            if (aabbsFresh) world->updateSingleAabb(&body);
            b.syncedVersion = t->Version();
        }
        if (b.IsKinematic()) continue;
        ApplyDamping(b, dt);
        if (!b.pendingAngularAcceleration.isZero()) {
            // An acceleration of 10 over a step of 0.02 adds 0.2, and nothing on frozen axes. It
            // is cleared afterwards, so it acts for one step only.
            body.setAngularVelocity(body.getAngularVelocity() + b.pendingAngularAcceleration * body.getAngularFactor() * dt);
            b.pendingAngularAcceleration.setZero();
            body.activate(true);
        }
        // The solver changes velocities on impact; collision reports need the ones from before.
        b.preStepVelocity = body.getLinearVelocity();
        // PullBodies uses this to write the final pose of a body that falls asleep during the
        // step.
        b.awakeBeforeStep = body.isActive();
    }
    // A joint without a constraint keeps its mark, and BuildJoint clears it after using the
    // current drive.
    for (auto& j : joints) {
        if (!j->driveDirty || !j->constraint) continue;
        SetDriveTarget(*j->constraint, j->joint->Describe());
        j->own->body->activate(true);
        j->driveDirty = false;
    }
}

// Triggers are objects of their own, not children of the body's shape, so Bullet does not carry
// them along. Running after PushBodies places them by the poses the step starts from.
void PhysicsWorldImpl::PlaceTriggers() {
    for (auto& bp : bodies) {
        if (!bp->inWorld) continue;
        for (ColliderProxy* tr : bp->triggers)
            if (tr->object) tr->object->setWorldTransform(bp->body->getCenterOfMassTransform() * tr->localPose);
    }
}

void PhysicsWorldImpl::PullBodies() {
    for (BodyProxy* b : pullOrder) {
        // A kinematic body is led by its transform, so nothing is written back to it.
        if (!b->inWorld || b->IsKinematic()) continue;
        // A nested body is written even asleep: its parent's write moved it along.
        if (!b->nested && !b->awakeBeforeStep && !b->body->isActive()) continue;
        Transform* t = b->rigidbody->transform();
        btTransform pose = b->ObjectPose();
        t->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Taken after the write, so PushBodies does not mistake the result for a move by game
        // code. Since parents come first in pullOrder, a parent's write cannot outdate a version
        // stored here for its child.
        b->syncedVersion = t->Version();
    }
}

void PhysicsWorldImpl::Step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    lastStep = dt;
    SyncStructure();
    // Must follow SyncStructure, which may have sent colliders back to be resolved or marked
    // bodies for a rebuild.
    Flush();
    PushBodies(dt);
    PlaceTriggers();
    {
        CollisionFilter::StepScope scope(filter);
        // Bullet keeps these callbacks in globals, so they are saved and put back around the step
        // to leave other Bullet worlds alone.
        CalculateCombinedCallback friction = gCalculateCombinedFrictionCallback;
        CalculateCombinedCallback restitution = gCalculateCombinedRestitutionCallback;
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
        // Exactly one step of dt: no substeps, no interpolation.
        world->stepSimulation(dt, 0, dt);
        gCalculateCombinedFrictionCallback = friction;
        gCalculateCombinedRestitutionCallback = restitution;
    }
    PullBodies();
    // Comes last, so receivers see transforms already updated by this step.
    Report();
}

// ---------------------------------------------------------------- reports

glm::vec3 PhysicsWorldImpl::VelocityOf(const ColliderProxy& c) const {
    if (!c.body || !c.body->body) return glm::vec3(0);
    // PushBodies skips kinematic bodies before it records preStepVelocity, so theirs is read from
    // Bullet, which derived it from the move.
    if (c.body->IsKinematic()) return ToGlm(c.body->body->getLinearVelocity());
    return ToGlm(c.body->preStepVelocity);
}

void PhysicsWorldImpl::FillContacts(const ContactTracker::Pair& pair, bool aSide, Collision& out) const {
    const btPersistentManifold* m = pair.manifold;
    // Without a manifold the report goes out with no contact points.
    if (!m) return;
    ColliderProxy* self = aSide ? pair.a : pair.b;
    for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        ColliderProxy* c0 = ContactTracker::ColliderAt(m->getBody0(), pt.m_index0);
        ColliderProxy* c1 = ContactTracker::ColliderAt(m->getBody1(), pt.m_index1);
        // One manifold covers all parts of two bodies. Only points between exactly these two
        // colliders are kept, in either order.
        if (!((c0 == pair.a && c1 == pair.b) || (c0 == pair.b && c1 == pair.a))) continue;
        ContactPoint cp;
        // Halfway between the points on the two surfaces, so both sides are told the same place.
        cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from the second object toward the first.
        cp.normal = ToGlm(c0 == self ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
        // Negative while the shapes overlap.
        cp.separation = pt.getDistance();
        cp.thisCollider = self->collider;
        cp.otherCollider = (c0 == self ? c1 : c0)->collider;
        out.contacts.push_back(cp);
    }
}

void PhysicsWorldImpl::AddDeliveries(const ContactTracker::Change& change) {
    const ContactTracker::Pair& pair = change.pair;
    // Each change makes two deliveries, one seen from either collider.
    for (int side = 0; side < 2; ++side) {
        ColliderProxy* self = side == 0 ? pair.a : pair.b;
        ColliderProxy* other = side == 0 ? pair.b : pair.a;
        Delivery d{};
        d.collision = !pair.trigger;
        d.enter = change.began;
        d.self = self->collider;
        // The ids go along with the pointers, so Report can tell whether an object was destroyed
        // before its turn.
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
            Collision c;
            c.collider = other->collider;
            c.rigidbody = other->body ? other->body->rigidbody : nullptr;
            c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->collider->gameObject();
            c.transform = c.gameObject->transform();
            // The other's velocity as seen from self: moving at 3 toward something at rest gives
            // -3.
            c.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
            if (change.began) FillContacts(pair, side == 0, c);
            // An index and not a pointer, since the list may move its contents as it grows.
            d.collisionIndex = collisions.size();
            collisions.push_back(std::move(c));
        }
        deliveries.push_back(d);
    }
}

void PhysicsWorldImpl::Report() {
    changes.clear();
    contacts.Update(*dispatcher, changes);
    if (changes.empty()) return;
    deliveries.clear();
    collisions.clear();
    for (const auto& change : changes) AddDeliveries(change);
    // Everything is read out of Bullet first: a report may change the world.
    std::vector<Delivery> batch;
    // Swapped into locals so that a receiver that causes another report cannot change the lists
    // being walked here.
    batch.swap(deliveries);
    std::vector<Collision> batchCollisions;
    batchCollisions.swap(collisions);
    for (const Delivery& d : batch) {
        // An earlier receiver may have destroyed either collider, so both are looked up by id
        // before the pointers are followed.
        if (Object::FindById(d.selfId) != d.self || Object::FindById(d.otherId) != d.other) continue;
        if (!d.self->proxy) continue;  // taken out of the world by an earlier report
        for (int i = 0; i < d.receiverCount; ++i) {
            GameObject* go = d.receivers[i];
            // The same check for each receiver, which may also have been deactivated since the
            // delivery was made.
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

// ---------------------------------------------------------------- settings and queries

void PhysicsWorldImpl::SetGravity(const glm::vec3& g) {
    settings.gravity = g;
    world->setGravity(ToBt(g));
    for (auto& b : bodies)
        if (b->body && b->inWorld) {
            // Gravity is stored on each body, and going through ApplySettings leaves out those
            // that do not use it.
            ApplySettings(*b);
            // Sleeping bodies would otherwise stay where they are under the new gravity.
            b->body->activate(true);
        }
}

void PhysicsWorldImpl::SetLayerCollision(int a, int b, bool collide) {
    if (!LayerCollisionTable::InRange(a) || !LayerCollisionTable::InRange(b)) {
        Log::Warning("layer collision " + std::to_string(a) + ", " + std::to_string(b) + ": layers are 0..31");
        return;
    }
    // An unchanged entry avoids making all the pairs again.
    if (settings.layers.Collides(a, b) == collide) return;
    settings.layers.SetCollides(a, b, collide);
    // Pairs are filtered when they are made: make them all again under the new table.
    for (auto& body : bodies)
        if (body->inWorld) UpdateMasks(*body);
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    // Drops each object's pairs and finds them again, now through the updated body masks.
    for (int i = 0; i < objects.size(); ++i) world->refreshBroadphaseProxy(objects[i]);
}

void PhysicsWorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
                               QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& out) {
    out.clear();
    // Makes colliders enabled since the last step visible to the ray.
    Flush();
    float len = glm::length(direction);
    // A zero, NaN or infinite direction or origin gives no hits, and out has already been emptied.
    if (!(len > 1e-12f) || !std::isfinite(len) || !Finite(btTransform(btQuaternion::getIdentity(), ToBt(origin)))) return;
    // The direction is normalized, so maxDistance is in world units: (0, 0, 5) casts along (0, 0,
    // 1).
    queries->Ray(ToBt(origin), ToBt(direction / len), maxDistance, mask, triggers == QueryTriggerInteraction::Collide,
                 all, rayScratch);
    for (const auto& h : rayScratch) {
        RaycastHit hit;
        hit.point = ToGlm(h.point);
        hit.normal = ToGlm(h.normal);
        hit.distance = h.distance;
        hit.collider = h.collider->collider;
        hit.rigidbody = h.collider->body ? h.collider->body->rigidbody : nullptr;
        // A hit on a body reports the body's transform, even when the collider sits on a child
        // object.
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
        out.push_back(hit);
    }
}

// Colliders still waiting to be resolved are not counted.
int PhysicsWorldImpl::StaticColliderCount() const {
    return static_cast<int>(std::count_if(colliders.begin(), colliders.end(),
                                          [](auto& c) { return c->state == ColliderProxy::State::Static; }));
}

// Counts built constraints only, so pending and abandoned joints are left out.
int PhysicsWorldImpl::JointCount() const {
    return static_cast<int>(std::count_if(joints.begin(), joints.end(), [](auto& j) { return j->constraint != nullptr; }));
}

// Hashes exact bits in list order, so equal results need the same bodies in the same order, with
// no tolerance for rounding.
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
            // btVector3 has a fourth component with no meaning here. Copying three floats keeps it
            // out of the hash.
            float f[3] = {v.x(), v.y(), v.z()};
            h = Fnv(h, f, sizeof f);
        }
    }
    return h;
}

}  // namespace engine
