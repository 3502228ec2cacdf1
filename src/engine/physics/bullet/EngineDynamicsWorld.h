#pragma once
// Bullet's discrete world with the engine's cap on angular speed, applied after the solver and before
// positions are integrated (so the capped speed is the one the body moves with). Private to the
// physics back-end.
#include <btBulletDynamicsCommon.h>

namespace engine {

class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override;
};

}  // namespace engine
