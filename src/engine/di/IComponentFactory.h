#pragma once
// Makes the scene objects that component completions put their components on.
#include <string>

namespace engine {
class GameObject;
}

namespace engine::di {

class IComponentFactory {
public:
    virtual ~IComponentFactory() = default;
    // A new, inactive scene object: its component is injected before it wakes.
    virtual GameObject* CreateHost(const std::string& name) = 0;
    virtual void ActivateHost(GameObject* host) = 0;
};

}  // namespace engine::di
