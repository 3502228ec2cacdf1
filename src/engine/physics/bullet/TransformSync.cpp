// The step: transforms moved by game code go into the simulation (moved bodies swept along the way),
// one fixed step runs, and bodies are written back to their transforms.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/Collision.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"
#include "engine/physics/bullet/Poses.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Contact materials combine by averaging, as the engine's colliders expect.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Restoring the callbacks in Step keeps this averaging to this world: 0.4 and 0.8 give 0.6,
    // not Bullet's product of 0.32.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

// Finds what game code changed by comparing stored layers, versions and scales with the current
// ones. It runs before Flush, so colliders unresolved or bodies marked dirty here are known by
// then.
void PhysicsWorldImpl::SyncStructure() {
    // Layers changed by game code.
    for (auto& c : colliders) {
        int layer = c->collider->gameObject()->Layer();
        // An unresolved collider is skipped without storing the new layer, so the difference is
        // still seen once it is resolved.
        if (layer == c->layer || c->state == ColliderProxy::State::Unresolved) continue;
        c->layer = layer;
        // Bullet filters a pair when its boxes first overlap, so the proxy is made anew to have
        // existing pairs judged under the new layer.
        if (c->object) world->refreshBroadphaseProxy(c->object.get());
        if (c->state == ColliderProxy::State::Part && c->body->inWorld) {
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
        // Stored before the checks below, so a non-finite pose is warned about once per change,
        // not on each step.
        c->syncedVersion = v;
        // The shape was built for builtScale, so a new scale needs a new shape and not just a new
        // pose.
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
                    // Unresolve takes the entry out of this list, so the next one now sits at i.
                    // At i = 0 the unsigned index wraps round and ++i brings it back to 0.
                    --i;
                    continue;
                }
                // For a part, syncedVersion holds its transform's version minus the body's. With
                // the body at 7 and the part at 9 it is 2; if both advance by one it is still 2,
                // while a part moved alone gives 3 and marks the shape dirty.
                if (pt != b->rigidbody->transform() && pt->Version() - v != p->syncedVersion) b->shapeDirty = true;
            }
        };
        check(b->parts);
        check(b->triggers);
        if (b->shapeDirty) dirty = true;
    }
}

// Bodies are moved one after another, so a later sweep meets the earlier ones at their new places.
// Velocities and the awake state are then recorded for the step.
void PhysicsWorldImpl::PushBodies(float dt) {
    bool aabbsFresh = false;
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        Transform* t = b.rigidbody->transform();
        uint64_t v = t->Version();
        // PullBodies stores the version after its own write, so a difference here means that
        // something else changed the transform.
        if (v != b.syncedVersion) {
            // Moved by game code: go there, stopping at the first new obstacle on the way.
            btTransform from = body.getCenterOfMassTransform();
            btTransform to = PoseOf(t) * b.massFrame;
            if (!Finite(to)) {
                // A transform gone to infinity or NaN is not followed; the body stays where it was.
                Log::Warning("\"" + t->gameObject()->Name() + "\" was moved to a non-finite place; its body stays put");
                btTransform stay = b.ObjectPose();
                t->SetPositionAndRotation(ToGlm(stay.getOrigin()), ToGlm(stay.getRotation()));
                // Read again after the write above, or the next step would take that write for a
                // move by game code.
                b.syncedVersion = t->Version();
                continue;
            }
            btTransform target = to;
            // A body without parts has nothing to sweep, and a version may change without the pose
            // changing; both go straight to the target.
            if (!b.parts.empty() && (to.getOrigin() != from.getOrigin() || to.getRotation() != from.getRotation())) {
                if (!aabbsFresh) {
                    world->updateAabbs();
                    aabbsFresh = true;
                }
                ignoreScratch.clear();
                // Without this list, a body resting on the floor could be stopped by that floor as
                // soon as it slides.
                contacts.TouchingObjects(&b, ignoreScratch);
                PhysicsQueries::SweepHit hit;
                if (queries->Sweep(b, from, to, ignoreScratch, hit)) {
                    btVector3 motion = to.getOrigin() - from.getOrigin();
                    float length = motion.length();
                    // On a path of 4 hit at 0.25, the body touches at 1 and has 3 left, so it goes
                    // on by SWEEP_CONTACT_DEPTH or 3, whichever is smaller. It never passes the
                    // requested place.
                    float depth = std::min(SWEEP_CONTACT_DEPTH, length * (1 - hit.fraction));
                    btVector3 origin = from.getOrigin() + motion * hit.fraction;
                    if (length > 0) origin += motion / length * depth;
                    target = btTransform(from.getRotation().slerp(to.getRotation(), hit.fraction), origin);
                    btTransform objectPose = target * b.massFrame.inverse();
                    // The transform is pulled back to where the body stopped, so the two agree
                    // before the step.
                    t->SetPositionAndRotation(ToGlm(objectPose.getOrigin()), ToGlm(objectPose.getRotation()));
                }
            }
            if (b.IsKinematic()) {
                body.setWorldTransform(target);  // Bullet derives its velocity from the move
            } else {
                // Unlike setWorldTransform, this also updates the interpolation transform and the
                // world inertia tensor, which a dynamic body needs after a turn.
                body.setCenterOfMassTransform(target);
                body.activate(true);
            }
            // Until the first sweep no box needs care, as updateAabbs will cover them all; after
            // it, each moved body must refresh its own.
            if (aabbsFresh) world->updateSingleAabb(&body);
            b.syncedVersion = t->Version();
        }
        if (b.IsKinematic()) continue;
        ApplyDamping(b, dt);
        if (!b.pendingAngularAcceleration.isZero()) {
            body.setAngularVelocity(body.getAngularVelocity() + b.pendingAngularAcceleration * body.getAngularFactor() * dt);
            b.pendingAngularAcceleration.setZero();
            body.activate(true);
        }
        b.preStepVelocity = body.getLinearVelocity();
        b.awakeBeforeStep = body.isActive();
    }
    // Runs last, when the moved bodies have their new poses.
    UpdateDrives();
}

void PhysicsWorldImpl::PlaceTriggers() {
    for (auto& bp : bodies) {
        if (!bp->inWorld) continue;
        for (ColliderProxy* tr : bp->triggers)
            if (tr->object) tr->object->setWorldTransform(bp->body->getCenterOfMassTransform() * tr->localPose);
    }
}

void PhysicsWorldImpl::PullBodies() {
    // The order matters for nested bodies: a parent written after its child would carry the
    // child's transform away from its body.
    for (BodyProxy* b : pullOrder) {
        if (!b->inWorld || b->IsKinematic()) continue;
        // A nested body is written even asleep: its parent's write moved it along.
        if (!b->nested && !b->awakeBeforeStep && !b->body->isActive()) continue;
        Transform* t = b->rigidbody->transform();
        btTransform pose = b->ObjectPose();
        t->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        b->syncedVersion = t->Version();
    }
}

// Changes from game code are taken in and flushed before bodies are pushed, and triggers are
// placed after that so they follow the new poses. Transforms are written back before Report runs.
void PhysicsWorldImpl::Step(float dt) {
    if (!(dt > 0)) return;
    lastStep = dt;
    SyncStructure();
    Flush();
    PushBodies(dt);
    PlaceTriggers();
    {
        CollisionFilter::StepScope scope(filter);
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
    Report();
}

// Takes the transform's present pose without a sweep, so obstacles on the way do not stop the
// body.
void PhysicsWorldImpl::Teleport(BodyId id) {
    BodyProxy* b = LiveBody(id);
    if (!b) return;
    Transform* t = b->rigidbody->transform();
    btTransform pose = PoseOf(t) * b->massFrame;
    if (b->IsKinematic()) {
        // Placed, not moved: no velocity comes of it.
        b->body->setWorldTransform(pose);
        b->body->setInterpolationWorldTransform(pose);
    } else {
        b->body->setCenterOfMassTransform(pose);
        b->body->activate(true);
    }
    world->updateSingleAabb(b->body.get());
    // Marks the move as done, or PushBodies would handle it again as a swept one.
    b->syncedVersion = t->Version();
}

}  // namespace engine
