#pragma once
// Makes the component completions available: components on new scene objects, in the root's scene.
#include "engine/di/IComponentFactory.h"
#include "engine/di/IContainerExtension.h"

namespace engine {
class Scene;
}

namespace engine::di {

class ComponentBindingExtension : public IContainerExtension, public IComponentFactory {
public:
    // Objects go to `scene`, or to the active scene when it is null.
    explicit ComponentBindingExtension(Scene* scene) : scene(scene) {}

    void Attached(Container& container) override;
    GameObject* CreateHost(const std::string& name) override;
    void ActivateHost(GameObject* host) override;

private:
    Scene* scene;
};

}  // namespace engine::di
