#pragma once

namespace engine::di {

// Implemented by objects the container creates; the event-caller extension calls it once per physics step.
class IPhysicsStepListener {
public:
    virtual ~IPhysicsStepListener() = default;
    virtual void PhysicsStepTick() = 0;
};

}  // namespace engine::di
