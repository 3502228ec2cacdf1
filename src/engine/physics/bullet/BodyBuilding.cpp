// Colliders to Bullet shapes, shapes to bodies, and the settings of a body.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/Collision.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"
#include "engine/physics/bullet/Poses.h"
#include "engine/physics/bullet/ShapeFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PhysicsWorldImpl::Resolve(ColliderProxy& c) {
    Collider* col = c.collider;
    Transform* t = col->transform();
    c.layer = col->gameObject()->Layer();
    c.trigger = col->IsTrigger();
    c.builtScale = t->LossyScale();
    ShapeFactory::Built built = ShapeFactory::Make(col->Shape(), c.builtScale);
    c.shape = std::move(built.shape);
    c.shape->setUserPointer(&c);
    c.volume = built.volume;
    BodyProxy* b = OwnerBodyOf(col);
    c.body = b;
    if (!b) {
        c.state = ColliderProxy::State::Static;
        AddOwnObject(c, ColliderWorldPose(col));
        c.syncedVersion = t->Version();
    } else {
        c.state = c.trigger ? ColliderProxy::State::Trigger : ColliderProxy::State::Part;
        (c.trigger ? b->triggers : b->parts).push_back(&c);
        b->shapeDirty = true;
    }
}

void PhysicsWorldImpl::Unresolve(ColliderProxy& c) {
    contacts.Forget(&c);
    switch (c.state) {
        case ColliderProxy::State::Unresolved: return;
        case ColliderProxy::State::Static: RemoveOwnObject(c); break;
        case ColliderProxy::State::Trigger:
            RemoveOwnObject(c);
            std::erase(c.body->triggers, &c);
            break;
        case ColliderProxy::State::Part:
            std::erase(c.body->parts, &c);
            c.body->shapeDirty = true;
            break;
    }
    retiredShapes.push_back(std::move(c.shape));
    c.state = ColliderProxy::State::Unresolved;
    c.body = nullptr;
    dirty = true;
}

void PhysicsWorldImpl::AddOwnObject(ColliderProxy& c, const btTransform& pose) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(pose);
    c.object->setFriction(c.collider->Friction());
    c.object->setRestitution(c.collider->Bounciness());
    c.object->setUserPointer(static_cast<ProxyBase*>(&c));
    if (c.trigger) c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world->addCollisionObject(c.object.get());
}

void PhysicsWorldImpl::RemoveOwnObject(ColliderProxy& c) {
    if (!c.object) return;
    if (c.object->getBroadphaseHandle()) world->removeCollisionObject(c.object.get());
    c.object.reset();
}

void PhysicsWorldImpl::RebuildBody(BodyProxy& b) {
    Rigidbody* rb = b.rigidbody;
    Transform* t = rb->transform();
    btTransform objectPose = PoseOf(t);
    btVector3 linear = ToBt(b.initialVelocity), angular = ToBt(b.initialAngularVelocity);
    if (b.body) {
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
    }
    if (b.inWorld) {
        TeardownJointsOf(b);
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    if (b.compound) retiredCompounds.push_back(std::move(b.compound));

    // Frames of the parts in the object's frame; the mass frame sits at their centre of mass.
    float mass = std::max(rb->Mass(), 1e-6f);
    std::vector<btTransform> frames;
    for (ColliderProxy* p : b.parts) frames.push_back(objectPose.inverse() * ColliderWorldPose(p->collider));
    btCollisionShape* shape = nullptr;
    btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube, for a body with no parts
    if (b.parts.size() == 1) {
        b.massFrame = frames[0];
        shape = b.parts[0]->shape.get();
        shape->calculateLocalInertia(mass, inertia);
        b.parts[0]->localPose.setIdentity();
    } else {
        auto scratch = std::make_unique<btCompoundShape>(false);
        std::vector<btScalar> masses;
        float totalVolume = 0;
        for (ColliderProxy* p : b.parts) totalVolume += p->volume;
        for (size_t i = 0; i < b.parts.size(); ++i) {
            scratch->addChildShape(frames[i], b.parts[i]->shape.get());
            masses.push_back(totalVolume > 0 ? mass * b.parts[i]->volume / totalVolume : mass / b.parts.size());
        }
        b.massFrame.setIdentity();
        if (!b.parts.empty()) scratch->calculatePrincipalAxisTransform(masses.data(), b.massFrame, inertia);
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        for (size_t i = 0; i < b.parts.size(); ++i) {
            b.parts[i]->localPose = b.massFrame.inverse() * frames[i];
            b.compound->addChildShape(b.parts[i]->localPose, b.parts[i]->shape.get());
        }
        shape = b.compound.get();
    }
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-9f) || !std::isfinite(inertia[i])) inertia[i] = 1e-9f;
    b.localInertia = inertia;
    for (ColliderProxy* tr : b.triggers)
        tr->localPose = b.massFrame.inverse() * objectPose.inverse() * ColliderWorldPose(tr->collider);

    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<ProxyBase*>(&b));
    } else {
        b.body->setCollisionShape(shape);
    }
    b.body->setCenterOfMassTransform(objectPose * b.massFrame);
    UpdateMasks(b);
    ApplySettings(b);
    world->addRigidBody(b.body.get());
    ApplySettings(b);  // addRigidBody resets gravity
    b.inWorld = true;
    if (!b.IsKinematic()) {
        b.body->setLinearVelocity(linear * b.body->getLinearFactor());
        b.body->setAngularVelocity(angular * b.body->getAngularFactor());
    }
    for (ColliderProxy* tr : b.triggers) {
        if (tr->object) continue;
        AddOwnObject(*tr, b.body->getCenterOfMassTransform() * tr->localPose);
    }
    b.syncedVersion = t->Version();
    for (ColliderProxy* p : b.parts) p->syncedVersion = p->collider->transform()->Version() - b.syncedVersion;
    for (ColliderProxy* p : b.triggers) p->syncedVersion = p->collider->transform()->Version() - b.syncedVersion;
    b.shapeDirty = false;
    dirty = true;  // its joints are rebuilt in this flush
}

void PhysicsWorldImpl::UpdateMasks(BodyProxy& b) {
    b.layerBits = b.collideMask = 0;
    for (ColliderProxy* p : b.parts) {
        b.layerBits |= p->LayerBit();
        b.collideMask |= settings.layers.Mask(p->layer);
    }
}

void PhysicsWorldImpl::ApplySettings(BodyProxy& b) {
    Rigidbody* rb = b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb->IsKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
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
    if (rb->UseGravity() && !rb->IsKinematic()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world->getGravity());
    } else {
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
    if (b.appliedStep == dt && b.appliedDrag == rb->Drag() && b.appliedAngularDrag == rb->AngularDrag()) return;
    // Bullet scales velocity by (1 - d)^dt; drag takes drag × dt of the velocity each step.
    auto map = [dt](float drag) {
        float keep = 1 - drag * dt;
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
        for (const Transform* t = b->rigidbody->transform()->Parent(); t; t = t->Parent()) {
            ++b->depth;
            if (RecordOf(t->gameObject()->GetComponent<Rigidbody>())) b->nested = true;
        }
        pullOrder.push_back(b.get());
    }
    // Parents are written before their children, so a child's world pose is the last word.
    std::stable_sort(pullOrder.begin(), pullOrder.end(), [](auto* x, auto* y) { return x->depth < y->depth; });
    pullOrderDirty = false;
}

}  // namespace engine
