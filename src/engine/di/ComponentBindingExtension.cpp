#include "engine/di/ComponentBindingExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"

namespace engine::di {

void ComponentBindingExtension::Attached(Container& container) { container.SetComponentFactory(this); }

GameObject* ComponentBindingExtension::CreateHost(const std::string& name) {
    Scene* target = scene && scene->IsLoaded() ? scene : nullptr;
    GameObject* host = GameObject::Create(name, target);
    // Inactive until injected, so the component's fields are set before it wakes.
    host->SetActive(false);
    return host;
}

void ComponentBindingExtension::ActivateHost(GameObject* host) {
    if (IsAlive(host)) host->SetActive(true);
}

}  // namespace engine::di
