#pragma once
// The container facility's root component. It builds its containers when it wakes (before any
// other component of the scene starts: it runs with a very low execution order), calls its start
// hook when it starts, forwards the engine's frame, late-frame, physics-step, focus, pause and quit
// calls to its containers, and disposes them when it is destroyed.
#include "engine/core/Component.h"
#include "engine/di/Container.h"

#include <memory>
#include <vector>

namespace engine::di {

class ContextRoot : public Component {
public:
    static constexpr int EXECUTION_ORDER = -1000;

    ~ContextRoot() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    Container& AddContainer();
    const std::vector<std::unique_ptr<Container>>& Containers() const { return containers; }
    // The first container, or nullptr before one was added.
    Container* MainContainer() const { return containers.empty() ? nullptr : containers.front().get(); }

    // Live roots of the component's scene; every live root when its scene has none.
    static std::vector<ContextRoot*> RootsFor(const Component* component);
    // The same into `out`, up to `room` of them; returns how many there are (more than `room`:
    // ask again with more). A component injected in play needs no list from the heap.
    static size_t RootsFor(const Component* component, ContextRoot** out, size_t room);

protected:
    // Set-up hook: adds the containers and their bindings.
    virtual void SetupContainers() {}
    // Start hook.
    virtual void Init() {}

private:
    static std::vector<ContextRoot*>& LiveRoots();
    void Unregister();

    std::vector<std::unique_ptr<Container>> containers;
};

}  // namespace engine::di
