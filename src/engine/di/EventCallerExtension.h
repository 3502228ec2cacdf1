#pragma once
// Forwards frame, late-frame, physics-step, focus, pause and quit notifications to the objects the
// container created for its bindings, and disposes the disposable ones with the container.
#include "engine/di/IContainerExtension.h"

#include <vector>

namespace engine::di {

class EventCallerExtension : public IContainerExtension {
public:
    void InstanceCreated(const TrackedInstance& instance) override;
    void Frame() override;
    void LateFrame() override;
    void PhysicsStep() override;
    void Focus(bool focused) override;
    void Pause(bool paused) override;
    void Quit() override;
    void Disposing() override;

    size_t TrackedCount() const { return tracked.size(); }

private:
    template <typename F>
    void ForEachAlive(F&& call);

    std::vector<TrackedInstance> tracked;
    bool disposing = false;
};

}  // namespace engine::di
