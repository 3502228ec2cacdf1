/*
 * Hooks three stages of Bullet's step to apply settings kept in each body's record: cached damping
 * powers, a cap on angular speed and a sleep delay. Each override goes over the non-static bodies
 * and finds the record through the user pointer. The last two adjust the body first and then run
 * Bullet's own stage, which works on the adjusted values.
 */
#include "engine/physics/bullet/EngineDynamicsWorld.h"

#include "engine/physics/bullet/BodyProxy.h"

namespace engine {

// Damping comes before the prediction, so the predicted transform already uses the damped
// velocity.
void EngineDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        auto* proxy = static_cast<ProxyBase*>(body->getUserPointer());
        if (proxy && proxy->kind == ProxyBase::Kind::Body) {
            // What btRigidBody::applyDamping does (the engine never turns on its additional damping),
            // with the same powers of the same numbers, so the same bits.
            BodyProxy::DampingPowers& d = static_cast<BodyProxy*>(proxy)->dampingPowers;
            // The powers are recomputed only when the step or a damping value changes. Damping 0.1
            // with a step of 0.02 keeps 0.9 to the power 0.02, about 0.9979 of the speed.
            if (d.step != timeStep || d.linear != body->getLinearDamping() || d.angular != body->getAngularDamping()) {
                d.step = timeStep;
                d.linear = body->getLinearDamping();
                d.angular = body->getAngularDamping();
                d.keepLinear = btPow(btScalar(1) - d.linear, timeStep);
                d.keepAngular = btPow(btScalar(1) - d.angular, timeStep);
            }
            body->setLinearVelocity(body->getLinearVelocity() * d.keepLinear);
            body->setAngularVelocity(body->getAngularVelocity() * d.keepAngular);
        } else {
            body->applyDamping(timeStep);
        }
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void EngineDynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        auto* proxy = static_cast<ProxyBase*>(body->getUserPointer());
        if (!proxy || proxy->kind != ProxyBase::Kind::Body || !body->isActive()) continue;
        float cap = static_cast<BodyProxy*>(proxy)->maxAngularSpeed;
        const btVector3& w = body->getAngularVelocity();
        btScalar speed2 = w.length2();
        // Comparing squares saves the root for bodies under the cap. With a cap of 7 and a speed
        // of 14 the velocity is scaled by 0.5, which keeps its axis.
        if (speed2 > cap * cap) body->setAngularVelocity(w * (cap / btSqrt(speed2)));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

// Only a delay shorter than Bullet's global one has an effect here. The time is raised before
// Bullet's update, which adds this step to it, or resets it to zero if the body is moving again.
void EngineDynamicsWorld::updateActivationState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        auto* proxy = static_cast<ProxyBase*>(body->getUserPointer());
        if (!proxy || proxy->kind != ProxyBase::Kind::Body || !body->isActive()) continue;
        float delay = static_cast<BodyProxy*>(proxy)->settings.sleepDelay;
        // Still that long: counted as still for Bullet's whole delay, so this step's update lets it sleep.
        if (delay < gDeactivationTime && body->getDeactivationTime() >= delay)
            body->setDeactivationTime(gDeactivationTime);
    }
    btDiscreteDynamicsWorld::updateActivationState(timeStep);
}

}  // namespace engine
