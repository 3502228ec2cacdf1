// Shapes and bodies, and the settings of a body.

#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletPhysicsBackend.h"
#include "engine/physics/bullet/Poses.h"
#include "engine/physics/bullet/ShapeFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Registers a proxy for the shape and builds its Bullet geometry. With no live body behind
// `bodyId` the shape is static and enters the world at `pose` straight away. Otherwise it is just
// listed on the body, `pose` goes unused, and BuildBody places it later.
ShapeId BulletPhysicsBackend::CreateShape(const ShapeDescription& d, BodyId bodyId, const Pose& pose) {
    ShapeId id = shapeIds.Allocate();
    colliders.push_back(spareColliders.Make());
    ColliderProxy& c = *colliders.back();
    shapeIds.Set(id, &c);
    c.handle = id;
    c.id = d.order;
    c.layer = d.layer;
    c.trigger = d.trigger;
    c.friction = d.friction;
    c.bounciness = d.bounciness;
    ShapeFactory::Built built = shapes.Make(d.geometry, d.scale);
    c.shape = std::move(built.shape);
    // This is a ColliderProxy pointer, unlike the ProxyBase pointer set on collision objects, so
    // it must be cast back to ColliderProxy.
    c.shape->setUserPointer(&c);
    c.volume = built.volume;
    BodyProxy* b = bodyIds.Get(bodyId);
    c.body = b;
    if (!b) {
        c.state = ColliderProxy::State::Static;
        AddOwnObject(c, btTransform(ToBt(pose.rotation), ToBt(pose.position)));
    } else {
        c.state = c.trigger ? ColliderProxy::State::Trigger : ColliderProxy::State::Part;
        (c.trigger ? b->triggers : b->parts).push_back(&c);
    }
    return id;
}

void BulletPhysicsBackend::AddOwnObject(ColliderProxy& c, const btTransform& pose) {
    c.object = spareObjects.Make();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(pose);
    c.object->setFriction(c.friction);
    c.object->setRestitution(c.bounciness);
    // Cast to the base before it turns into a void pointer. Rigid bodies store theirs the same
    // way, so one cast back to ProxyBase fits both kinds.
    c.object->setUserPointer(static_cast<ProxyBase*>(&c));
    // Bullet still finds overlaps with a trigger but does not push anything apart.
    if (c.trigger) c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world->addCollisionObject(c.object.get());
}

void BulletPhysicsBackend::RemoveOwnObject(ColliderProxy& c) {
    if (!c.object) return;
    // Bullet gives an object a broadphase handle while it is in a world, so this skips one that is
    // not. Removal comes before the object goes back to the spares, where it may be rebuilt.
    if (c.object->getBroadphaseHandle()) world->removeCollisionObject(c.object.get());
    spareObjects.Give(std::move(c.object));
}

// Records the description and starting velocities under a new handle; the Bullet body itself is
// made by the first BuildBody.
BodyId BulletPhysicsBackend::CreateBody(const BodyDescription& d) {
    BodyId id = bodyIds.Allocate();
    if (spareBodies.Empty()) {
        bodies.push_back(std::make_unique<BodyProxy>(d));
    } else {
        // The lists keep their room; the rest starts afresh.
        std::unique_ptr<BodyProxy> spare = spareBodies.Take();
        // Moved out first, because Make destroys what the spare holds and the lists' memory would
        // go with it.
        std::vector<ColliderProxy*> parts = std::move(spare->parts), triggers = std::move(spare->triggers);
        // Given back to the end of the spares, which is where Make takes from, so the same storage
        // is rebuilt.
        spareBodies.Give(std::move(spare));
        bodies.push_back(spareBodies.Make(d));
        bodies.back()->parts = std::move(parts);
        bodies.back()->triggers = std::move(triggers);
        // Drops the previous body's pointers but keeps the capacity.
        bodies.back()->parts.clear();
        bodies.back()->triggers.clear();
    }
    BodyProxy& b = *bodies.back();
    bodyIds.Set(id, &b);
    b.handle = id;
    b.initialVelocity = d.velocity;
    b.initialAngularVelocity = d.angularVelocity;
    return id;
}

// Builds the body, or rebuilds it in place when its parts change. It leaves the world, gets a new
// shape, mass frame and inertia, and is added again; the btRigidBody and its velocities are kept.
// An unknown handle does nothing.
void BulletPhysicsBackend::BuildBody(BodyId id, const Pose& pose, std::span<const PlacedShape> partPoses,
                                     std::span<const PlacedShape> triggerPoses) {
    BodyProxy* bp = bodyIds.Get(id);
    if (!bp) return;
    BodyProxy& b = *bp;
    // The caller's order is the compound's child order.
    b.parts.clear();
    // Dead handles, shapes of another body and triggers are skipped. The loop that fills `frames`
    // uses the same test, so frames[i] belongs to parts[i]; change both together.
    for (const PlacedShape& p : partPoses)
        if (ColliderProxy* c = shapeIds.Get(p.shape); c && c->body == &b && c->state == ColliderProxy::State::Part)
            b.parts.push_back(c);
    b.triggers.clear();
    for (const PlacedShape& p : triggerPoses)
        if (ColliderProxy* c = shapeIds.Get(p.shape); c && c->body == &b && c->state == ColliderProxy::State::Trigger)
            b.triggers.push_back(c);
    btTransform objectPose(ToBt(pose.rotation), ToBt(pose.position));
    btVector3 linear = ToBt(b.initialVelocity), angular = ToBt(b.initialAngularVelocity);
    if (b.body) {
        // A rebuild carries on with the present motion; the initial velocities serve the first
        // build.
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
    }
    if (b.inWorld) {
        // Bullet's joints refer to the rigid body, so they go before it leaves the world.
        TeardownJointsOf(b);
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    // The body still points at the old compound until its new shape is set below, so it is kept
    // alive here.
    if (b.compound) retiredCompounds.push_back(std::move(b.compound));

    // Frames of the parts in the object's frame; the mass frame sits at their centre of mass.
    float mass = std::max(b.settings.mass, 1e-6f);
    std::vector<btTransform>& frames = frameScratch;
    frames.clear();
    for (const PlacedShape& p : partPoses)
        if (ColliderProxy* c = shapeIds.Get(p.shape); c && c->body == &b && c->state == ColliderProxy::State::Part)
            frames.push_back(objectPose.inverse() * btTransform(ToBt(p.pose.rotation), ToBt(p.pose.position)));
    btCollisionShape* shape = nullptr;
    btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube, for a body with no parts
    // A lone part needs no compound: its own frame becomes the mass frame and its shape is used
    // directly.
    if (b.parts.size() == 1) {
        b.massFrame = frames[0];
        shape = b.parts[0]->shape.get();
        shape->calculateLocalInertia(mass, inertia);
        b.parts[0]->localPose.setIdentity();
    } else {
        // This compound serves to work out the mass frame and is handed back; the real one needs
        // its children placed relative to that result.
        std::unique_ptr<btCompoundShape> scratch = spareCompounds.Make(false);
        std::vector<btScalar>& masses = massScratch;
        masses.clear();
        float totalVolume = 0;
        for (ColliderProxy* p : b.parts) totalVolume += p->volume;
        for (size_t i = 0; i < b.parts.size(); ++i) {
            scratch->addChildShape(frames[i], b.parts[i]->shape.get());
            // Mass is shared by volume: 10 kg over volumes 1 and 3 gives 2.5 and 7.5. With no
            // volume at all it is split evenly, which avoids dividing by zero.
            masses.push_back(totalVolume > 0 ? mass * b.parts[i]->volume / totalVolume : mass / b.parts.size());
        }
        b.massFrame.setIdentity();
        // Yields the centre of mass with the principal axes, and the inertia along them. Skipped
        // without parts, where there is no mass to average and the cube's inertia stands.
        if (!b.parts.empty()) scratch->calculatePrincipalAxisTransform(masses.data(), b.massFrame, inertia);
        spareCompounds.Give(std::move(scratch));
        b.compound = spareCompounds.Make(true, static_cast<int>(b.parts.size()));
        for (size_t i = 0; i < b.parts.size(); ++i) {
            b.parts[i]->localPose = b.massFrame.inverse() * frames[i];
            b.compound->addChildShape(b.parts[i]->localPose, b.parts[i]->shape.get());
        }
        shape = b.compound.get();
    }
    // Written as a negated test so that NaN is caught too. Bullet reads zero inertia as an axis
    // that cannot turn, hence the small floor.
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-9f) || !std::isfinite(inertia[i])) inertia[i] = 1e-9f;
    b.localInertia = inertia;
    for (const PlacedShape& p : triggerPoses)
        if (ColliderProxy* tr = shapeIds.Get(p.shape); tr && tr->body == &b && tr->state == ColliderProxy::State::Trigger)
            tr->localPose = b.massFrame.inverse() * objectPose.inverse() * btTransform(ToBt(p.pose.rotation), ToBt(p.pose.position));

    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = spareRigidBodies.Make(info);
        b.body->setUserPointer(static_cast<ProxyBase*>(&b));
    } else {
        b.body->setCollisionShape(shape);
    }
    // Bullet's origin for a body is its centre of mass, not the object's origin. With the object
    // at x = 10 and the mass frame at x = 2, unrotated, the body sits at x = 12.
    b.body->setCenterOfMassTransform(objectPose * b.massFrame);
    UpdateMasks(b);
    // Needed before adding as well, because Bullet chooses the default collision group from the
    // kinematic flag.
    ApplySettings(b);
    world->addRigidBody(b.body.get());
    ApplySettings(b);  // addRigidBody resets gravity
    b.inWorld = true;
    if (!b.IsKinematic()) {
        // Frozen axes start still: (3, 4, 0) with Y frozen becomes (3, 0, 0). A kinematic body
        // keeps the zero velocity from ApplySettings.
        b.body->setLinearVelocity(linear * b.body->getLinearFactor());
        b.body->setAngularVelocity(angular * b.body->getAngularFactor());
    }
    for (ColliderProxy* tr : b.triggers) {
        // A trigger that has its object from an earlier build must not be added twice.
        if (tr->object) continue;
        AddOwnObject(*tr, b.body->getCenterOfMassTransform() * tr->localPose);
    }
    needsBuild = true;  // its joints are built again
}

void BulletPhysicsBackend::UpdateMasks(BodyProxy& b) {
    // Rebuilt from zero so that parts since removed leave no bits behind; a body without parts
    // ends with both masks empty.
    b.layerBits = b.collideMask = 0;
    for (ColliderProxy* p : b.parts) {
        b.layerBits |= p->LayerBit();
        b.collideMask |= settings.layers.Mask(p->layer);
    }
}

// Copies the settings onto the Bullet body. It needs b.body and b.localInertia, so BuildBody
// computes the inertia first.
void BulletPhysicsBackend::ApplySettings(BodyProxy& b) {
    const BodyDescription& rb = b.settings;
    btRigidBody& body = *b.body;
    if (rb.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Left over from being kinematic, this state would keep the body from sleeping. It has to
        // be forced, as Bullet's setActivationState does not leave DISABLE_DEACTIVATION.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    auto freeze = [&](RigidbodyConstraints flag) { return HasConstraint(rb.constraints, flag) ? 0.f : 1.f; };
    body.setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                   freeze(RigidbodyConstraints::FreezePositionY),
                                   freeze(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                    freeze(RigidbodyConstraints::FreezeRotationY),
                                    freeze(RigidbodyConstraints::FreezeRotationZ)));
    if (!rb.kinematic) body.setMassProps(std::max(rb.mass, 1e-6f), b.localInertia);
    body.updateInertiaTensor();
    if (rb.useGravity && !rb.kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world->getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    b.maxAngularSpeed = std::max(rb.maxAngularVelocity, 0.f);
    // A body made of several shapes takes the material of the first.
    if (!b.parts.empty()) {
        body.setFriction(b.parts[0]->friction);
        body.setRestitution(b.parts[0]->bounciness);
    }
    body.setSleepingThresholds(rb.sleepThreshold, rb.sleepThreshold);
    b.appliedStep = -1;  // damping is worked out again on the next step
}

void BulletPhysicsBackend::ApplyDamping(BodyProxy& b, float dt) {
    const BodyDescription& rb = b.settings;
    // The power is worked out again only when the step or a drag differs from the last one
    // applied.
    if (b.appliedStep == dt && b.appliedDrag == rb.drag && b.appliedAngularDrag == rb.angularDrag) return;
    // Bullet scales velocity by (1 - d)^dt; drag takes drag × dt of the velocity each step.
    auto map = [dt](float drag) {
        // With drag 2 and a step of 0.02, keep is 0.96 and the damping is 1 - 0.96^50, about 0.87.
        // Bullet then scales by 0.13^0.02, which is 0.96 again.
        float keep = 1 - drag * dt;
        // Drag that would take all the velocity or more in one step maps to full damping, which
        // stops the body and keeps a negative base out of btPow.
        if (keep <= 0) return 1.f;
        return 1 - btPow(keep, 1 / dt);
    };
    b.body->setDamping(map(std::max(rb.drag, 0.f)), map(std::max(rb.angularDrag, 0.f)));
    b.appliedStep = dt;
    b.appliedDrag = rb.drag;
    b.appliedAngularDrag = rb.angularDrag;
}

}  // namespace engine
