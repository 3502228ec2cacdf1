#include "engine/data/LoadContext.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* LoadContext::ResolvePath(const std::string& path) const {
    if (roots.empty()) return nullptr;
    if (!sceneRoots) {
        // A template: paths start below its root; "" or "." is the root itself.
        Transform* t = roots[0]->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // A scene: the first part names a root object.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->Name() != first) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

void LoadContext::ResolveDeferred() {
    // Resolutions may add more (nested instances); run until none is left.
    for (size_t i = 0; i < deferred.size(); ++i) {
        // Moved out: a resolution may add to the list and so move its elements.
        auto f = std::move(deferred[i]);
        f();
    }
    deferred.clear();
}

void LoadContext::Commit() {
    auto pending = std::move(commits);
    commits.clear();
    for (auto& apply : pending) apply();
}

}  // namespace engine
