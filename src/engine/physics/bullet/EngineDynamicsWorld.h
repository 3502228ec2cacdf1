#pragma once
// Bullet's discrete world with the engine's cap on angular speed, applied after the solver and before
// positions are integrated (so the capped speed is the one the body moves with), and Bullet's damping
// with its two powers worked out once per body, damping and step instead of twice a body each step.
// Private to the physics back-end.
#include <btBulletDynamicsCommon.h>

namespace engine {

class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    // Bullet lets a still body sleep after one delay for all; a body with a shorter one of its own
    // is let sleep once it has been still that long.
    void updateActivationState(btScalar timeStep) override;
};

}  // namespace engine
