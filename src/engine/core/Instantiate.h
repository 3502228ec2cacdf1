#pragma once
// Copies of a template or a live object tree, with references inside the tree remapped to the copy.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;
class Transform;
class Scene;

GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// Into a given scene (under `parent` when set); the copy wakes only if that scene runs.
GameObject* InstantiateInto(const GameObject* original, Scene* scene, Transform* parent = nullptr);

template <typename T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* Instantiate(const T* originalComponent, Transform* parent) {
    const GameObject* src = originalComponent->gameObject();
    GameObject* copy = Instantiate(src, parent);
    // The same component index on the copy.
    const auto& comps = src->Components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == originalComponent) return dynamic_cast<T*>(copy->Components()[i].get());
    return nullptr;
}
}  // namespace engine
