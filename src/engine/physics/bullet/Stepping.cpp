// Bodies moved from outside (swept along the way), and the step.
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletPhysicsBackend.h"
#include "engine/physics/bullet/Poses.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Contact materials combine by averaging, as the engine's colliders expect.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction of 0.2 against 0.6 gives 0.4 here, where Bullet's default product would give 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

Pose PoseOfBt(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }

}  // namespace

// `reached` is written only when the sweep stops the body or the pose is not finite. After a full
// move, or for an id with no live body, it keeps what the caller put there, so read it according
// to the result.
MoveResult BulletPhysicsBackend::MoveBody(BodyId id, const Pose& pose, Pose& reached) {
    BodyProxy* bp = LiveBody(id);
    if (!bp) return MoveResult::Refused;
    BodyProxy& b = *bp;
    btRigidBody& body = *b.body;
    btTransform from = body.getCenterOfMassTransform();
    // Bullet keeps the centre-of-mass pose, so the object's pose is multiplied by massFrame on the
    // way in and by its inverse on the way out.
    btTransform to = btTransform(ToBt(pose.rotation), ToBt(pose.position)) * b.massFrame;
    if (!Finite(to)) {
        reached = PoseOfBt(b.ObjectPose());
        return MoveResult::Refused;
    }
    MoveResult result = MoveResult::Moved;
    btTransform target = to;
    if (!b.parts.empty() && (to.getOrigin() != from.getOrigin() || to.getRotation() != from.getRotation())) {
        // Boxes are refreshed once for all the moves between two steps; Step clears the flag.
        if (!aabbsFresh) {
            world->updateAabbs();
            aabbsFresh = true;
        }
        ignoreScratch.clear();
        // What the body already touches is left out of the sweep, so a resting contact does not
        // stop it at the start.
        contacts.TouchingObjects(&b, ignoreScratch);
        PhysicsQueries::SweepHit hit;
        if (queries->Sweep(b, from, to, ignoreScratch, hit)) {
            btVector3 motion = to.getOrigin() - from.getOrigin();
            float length = motion.length();
            // The body goes a little past the touch point, but never past the requested place:
            // over a path of 2 hit at 0.75, it stops at 1.5 plus at most the remaining 0.5.
            float depth = std::min(SWEEP_CONTACT_DEPTH, length * (1 - hit.fraction));
            btVector3 origin = from.getOrigin() + motion * hit.fraction;
            if (length > 0) origin += motion / length * depth;
            target = btTransform(from.getRotation().slerp(to.getRotation(), hit.fraction), origin);
            reached = PoseOfBt(target * b.massFrame.inverse());
            result = MoveResult::Stopped;
        }
    }
    if (b.IsKinematic()) {
        body.setWorldTransform(target);  // Bullet derives its velocity from the move
    } else {
        body.setCenterOfMassTransform(target);
        body.activate(true);
    }
    // Only this body's box changed, so the others stay fresh for the next sweep.
    if (aabbsFresh) world->updateSingleAabb(&body);
    return result;
}

void BulletPhysicsBackend::PlaceBody(BodyId id, const Pose& objectPose) {
    BodyProxy* b = LiveBody(id);
    if (!b) return;
    btTransform pose = btTransform(ToBt(objectPose.rotation), ToBt(objectPose.position)) * b->massFrame;
    if (b->IsKinematic()) {
        // Placed, not moved: no velocity comes of it.
        b->body->setWorldTransform(pose);
        // Bullet takes a kinematic body's velocity from the difference between these two
        // transforms, so equal ones give zero.
        b->body->setInterpolationWorldTransform(pose);
    } else {
        b->body->setCenterOfMassTransform(pose);
        b->body->activate(true);
    }
    world->updateSingleAabb(b->body.get());
}

bool BulletPhysicsBackend::ReadBodyPose(BodyId id, bool evenResting, Pose& out) const {
    BodyProxy* b = LiveBody(id);
    if (!b || b->IsKinematic()) return false;
    // A body that fell asleep during the step was awake before it, so its final pose is still read
    // once.
    if (!evenResting && !b->awakeBeforeStep && !b->body->isActive()) return false;
    out = PoseOfBt(b->ObjectPose());
    return true;
}

void BulletPhysicsBackend::PlaceTriggers() {
    for (auto& bp : bodies) {
        if (!bp->inWorld) continue;
        for (ColliderProxy* tr : bp->triggers)
            if (tr->object) tr->object->setWorldTransform(bp->body->getCenterOfMassTransform() * tr->localPose);
    }
}

void BulletPhysicsBackend::Step(float dt) {
    changeList.clear();
    contactList.clear();
    // Written this way to turn away NaN as well as zero and negative steps; the lists are already
    // emptied, so no old events remain.
    if (!(dt > 0)) return;
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld || b.IsKinematic()) continue;
        btRigidBody& body = *b.body;
        ApplyDamping(b, dt);
        if (!b.pendingAngularAcceleration.isZero()) {
            // An acceleration of 10 over a dt of 0.02 adds 0.2 to the angular velocity, and axes
            // with a zero angular factor get nothing. It is cleared below so that it counts for
            // one step only.
            body.setAngularVelocity(body.getAngularVelocity() + b.pendingAngularAcceleration * body.getAngularFactor() * dt);
            b.pendingAngularAcceleration.setZero();
            body.activate(true);
        }
        b.preStepVelocity = body.getLinearVelocity();
        // Read after the activation above, so a body woken by pending acceleration counts as
        // awake.
        b.awakeBeforeStep = body.isActive();
    }
    PlaceTriggers();
    {
        CollisionFilter::StepScope scope(filter);
        // These callbacks are process-wide in Bullet, so the previous ones are put back after the
        // step for other worlds.
        CalculateCombinedCallback friction = gCalculateCombinedFrictionCallback;
        CalculateCombinedCallback restitution = gCalculateCombinedRestitutionCallback;
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
        // Exactly one step of dt: no substeps, no interpolation.
        world->stepSimulation(dt, 0, dt);
        gCalculateCombinedFrictionCallback = friction;
        gCalculateCombinedRestitutionCallback = restitution;
    }
    CollectChanges();
    aabbsFresh = false;  // the next moves find the boxes of this step's poses stale
}

}  // namespace engine
