#pragma once
// The abstract composition root of a scene: when it wakes it builds one container with the
// component-binding and event-caller extensions, then runs the binding phases in the order
// BindComponents, BindView, BindManagers, BindModels, BindControllers, BindCommands. An error raised
// by a phase ends the set-up there (the bindings made so far stay) and is logged.
#include "engine/di/ContextRoot.h"

namespace Framework::Contexts {

class BaseMainContext : public engine::di::ContextRoot {
protected:
    void SetupContainers() override;
    void Init() override {}
    virtual void BindView() = 0;
    virtual void BindManagers() = 0;
    virtual void BindControllers() = 0;
    virtual void BindModels() = 0;
    virtual void BindComponents() = 0;
    virtual void BindCommands() = 0;

    // The root's first (and only) container, which every phase binds into.
    engine::di::Container& Bindings() { return *MainContainer(); }
};

}  // namespace Framework::Contexts
