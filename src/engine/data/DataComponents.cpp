/*
 * Puts ActivationEvents into the shared ComponentRegistry, naming two notifications and one method
 * so that they can be found by text name.
 */
#include "engine/data/DataComponents.h"

#include "engine/data/ActivationEvents.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void RegisterDataComponents() {
    ComponentRegistry::Get()
        .Register<ActivationEvents>("ActivationEvents")
        .Notification("OnActivated", &ActivationEvents::OnActivated)
        .Notification("OnDeactivated", &ActivationEvents::OnDeactivated)
        .Method("SetObjectActive", &ActivationEvents::SetObjectActive);
}

}  // namespace engine
