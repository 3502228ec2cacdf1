/*
 * Keeps a scene's root list, with each root storing its scene and its slot so that it can be
 * removed without a search. RemoveRoot leaves a null in the slot, and RootObjects closes such gaps
 * before handing the list out, so callers never meet a null.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <functional>

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool running)
    : name(std::move(name)), buildIndex(buildIndex), running(running) {}

void Scene::AddRoot(GameObject* go) {
    if (go->rootOf == this) return;
    if (go->rootOf) go->rootOf->RemoveRoot(go);
    go->rootOf = this;
    go->rootSlot = roots.size();
    roots.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
    if (go->rootOf != this) return;
    // Erasing here would shift the later roots and make their stored slots wrong.
    roots[go->rootSlot] = nullptr;
    ++holes;
    go->rootOf = nullptr;
}

const std::vector<GameObject*>& Scene::RootObjects() const {
    if (holes > 0) {
        size_t kept = 0;
        for (GameObject* go : roots)
            if (go) {
                // Slots follow the move: [A, null, C] becomes [A, C], and C's slot goes from 2 to
                // 1.
                go->rootSlot = kept;
                roots[kept++] = go;
            }
        roots.resize(kept);
        holes = 0;
    }
    return roots;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    std::function<void(Transform*)> walk = [&](Transform* t) {
        out.push_back(t->gameObject());
        for (auto* c : t->Children()) walk(c);
    };
    for (auto* r : RootObjects()) walk(r->transform());
    // The walk gives hierarchy order, which need not match creation order.
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->CreationIndex() < b->CreationIndex(); });
    return out;
}

}  // namespace engine
