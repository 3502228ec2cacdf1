#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <functional>

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool running)
    : name(std::move(name)), buildIndex(buildIndex), running(running) {}

void Scene::AddRoot(GameObject* go) {
    if (std::find(roots.begin(), roots.end(), go) == roots.end()) roots.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) { roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end()); }

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    std::function<void(Transform*)> walk = [&](Transform* t) {
        out.push_back(t->gameObject());
        for (auto* c : t->Children()) walk(c);
    };
    for (auto* r : roots) walk(r->transform());
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->CreationIndex() < b->CreationIndex(); });
    return out;
}

}  // namespace engine
