#pragma once
// Finding the single instance of a component type among the running scenes' active objects, in
// creation order (deterministic, unlike any address-based order).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <vector>

namespace level {

template <typename T>
T* FindObjectOfType() {
    for (int s = 0; s < engine::SceneManager::SceneCount(); ++s) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(s);
        if (!scene || !scene->IsRunning()) continue;
        for (engine::GameObject* go : scene->AllObjects()) {
            if (!go->ActiveInHierarchy() || go->IsDestroyRequested()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (int s = 0; s < engine::SceneManager::SceneCount(); ++s) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(s);
        if (!scene || !scene->IsRunning()) continue;
        for (engine::GameObject* go : scene->AllObjects()) {
            if (!go->ActiveInHierarchy() || go->IsDestroyRequested()) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
    }
    return out;
}

}  // namespace level
