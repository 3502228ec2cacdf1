#pragma once
// A container extension: sees the objects the container creates and the notifications the
// composition root forwards, and takes part in the container's disposal.
#include "engine/di/TrackedInstance.h"

namespace engine::di {

class Container;

class IContainerExtension {
public:
    virtual ~IContainerExtension() = default;
    virtual void Attached(Container& container) {}
    // An object the container made for a binding (a single instance or a component it created).
    virtual void InstanceCreated(const TrackedInstance& instance) {}
    virtual void Initialized() {}
    virtual void Frame() {}
    virtual void LateFrame() {}
    virtual void PhysicsStep() {}
    virtual void Focus(bool focused) {}
    virtual void Pause(bool paused) {}
    virtual void Quit() {}
    // Before the container frees what it owns.
    virtual void Disposing() {}
};

}  // namespace engine::di
