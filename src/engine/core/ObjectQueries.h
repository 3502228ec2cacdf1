#pragma once
// Finding components of a type among the running scenes' objects, in a fixed order (hierarchy or
// creation order, never by address), so that results do not vary between runs.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Depth first in hierarchy order; makes nothing on the heap, so per-frame callers stay cheap.
template <typename T>
T* FindInTree(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->ActiveSelf() || go->IsDestroyRequested()) return nullptr;
    if (T* found = go->GetComponent<T>()) return found;
    for (Transform* child : t->Children())
        if (T* found = FindInTree<T>(child)) return found;
    return nullptr;
}
}  // namespace detail

// The first component of a type on an active object of the running scenes, roots in order and
// each root's tree depth first.
template <typename T>
T* FindObjectOfType() {
    for (int s = 0; s < SceneManager::SceneCount(); ++s) {
        Scene* scene = SceneManager::GetSceneAt(s);
        if (!scene || !scene->IsRunning()) continue;
        for (GameObject* root : scene->RootObjects())
            if (T* found = detail::FindInTree<T>(root->transform())) return found;
    }
    return nullptr;
}

// The first component of a type placed in `scene`, inactive objects included, in creation order:
// what a composition root finds before the scene's objects wake. Null without a scene.
template <typename T>
T* FindObjectOfType(Scene* scene) {
    if (!scene) return nullptr;
    for (GameObject* go : scene->AllObjects())
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

namespace detail {
// Appends the components of a type on the active objects at and under `t`, in hierarchy order.
template <typename T>
void CollectInTree(const Transform* t, std::vector<T*>& out) {
    const GameObject* go = t->gameObject();
    if (!go->ActiveSelf()) return;
    if (!go->IsDestroyRequested())
        for (auto& c : go->Components())
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    for (const Transform* child : t->Children()) CollectInTree(child, out);
}
}  // namespace detail

// Every component of a type on the running scenes' active objects, in creation order (by object,
// then in the object's own order), into `out` (cleared first): a caller that keeps its list
// finds without the heap.
template <typename T>
void FindObjectsOfType(std::vector<T*>& out) {
    out.clear();
    for (int s = 0; s < SceneManager::SceneCount(); ++s) {
        Scene* scene = SceneManager::GetSceneAt(s);
        if (!scene || !scene->IsRunning()) continue;
        size_t first = out.size();
        for (const GameObject* root : scene->RootObjects()) detail::CollectInTree(root->transform(), out);
        auto place = [](T* t) {
            const auto& list = t->gameObject()->Components();
            size_t i = 0;
            while (i < list.size() && list[i].get() != t) ++i;
            return std::pair<uint64_t, size_t>(t->gameObject()->CreationIndex(), i);
        };
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                  [&](T* a, T* b) { return place(a) < place(b); });
    }
}

// Every component of a type on the running scenes' active objects, in creation order.
template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (int s = 0; s < SceneManager::SceneCount(); ++s) {
        Scene* scene = SceneManager::GetSceneAt(s);
        if (!scene || !scene->IsRunning()) continue;
        for (GameObject* go : scene->AllObjects()) {
            if (!go->ActiveInHierarchy() || go->IsDestroyRequested()) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
    }
    return out;
}

}  // namespace engine
