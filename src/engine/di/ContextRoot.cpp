/*
 * Ties a set of containers to the life of a scene component and keeps a static list of roots for
 * RootsFor to search. Awake lists the root, lets SetupContainers fill it and initializes the
 * containers; later engine callbacks reach them in the order they were added. OnDestroy unlists
 * the root and disposes them in reverse.
 */
#include "engine/di/ContextRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine::di {

std::vector<ContextRoot*>& ContextRoot::LiveRoots() {
    static std::vector<ContextRoot*> roots;
    return roots;
}

// After OnDestroy this finds nothing to erase; it matters for a root destroyed without that call.
ContextRoot::~ContextRoot() { Unregister(); }

void ContextRoot::Unregister() {
    auto& roots = LiveRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

void ContextRoot::Awake() {
    // Listed before set-up, so RootsFor can already find this root while SetupContainers runs.
    LiveRoots().push_back(this);
    try {
        SetupContainers();
    } catch (const std::exception& err) {
        // An error escaping the set-up must not take the scene load down with it.
        Log::Error("composition root \"" + gameObject()->Name() + "\": " + err.what());
    }
    // Also reached after a failed set-up: containers added before the error stay, with the
    // bindings they have.
    for (auto& c : containers) c->Initialize();
}

void ContextRoot::Start() { Init(); }

void ContextRoot::Update() {
    for (auto& c : containers) c->SendFrame();
}

void ContextRoot::LateUpdate() {
    for (auto& c : containers) c->SendLateFrame();
}

void ContextRoot::FixedUpdate() {
    for (auto& c : containers) c->SendPhysicsStep();
}

void ContextRoot::OnApplicationFocus(bool focused) {
    for (auto& c : containers) c->SendFocus(focused);
}

void ContextRoot::OnApplicationPause(bool paused) {
    for (auto& c : containers) c->SendPause(paused);
}

void ContextRoot::OnApplicationQuit() {
    for (auto& c : containers) c->SendQuit();
}

void ContextRoot::OnDestroy() {
    Unregister();
    for (auto it = containers.rbegin(); it != containers.rend(); ++it) (*it)->Dispose();
}

Container& ContextRoot::AddContainer() {
    containers.push_back(std::make_unique<Container>());
    return *containers.back();
}

std::vector<ContextRoot*> ContextRoot::RootsFor(const Component* component) {
    // The first call has no room and only counts, which sizes the vector for the second.
    std::vector<ContextRoot*> roots(RootsFor(component, nullptr, 0));
    RootsFor(component, roots.data(), roots.size());
    return roots;
}

size_t ContextRoot::RootsFor(const Component* component, ContextRoot** out, size_t room) {
    // The roots of the component's own scene, or without one there, every root.
    const Scene* scene = component && component->gameObject() ? component->gameObject()->GetScene() : nullptr;
    // With roots in scenes A, A and B, a component in A gets two roots and one in C gets all
    // three.
    bool sameScene = false;
    for (ContextRoot* root : LiveRoots())
        if (IsAlive(root) && root->gameObject()->GetScene() == scene) sameScene = true;
    size_t count = 0;
    for (ContextRoot* root : LiveRoots()) {
        if (!IsAlive(root) || (sameScene && root->gameObject()->GetScene() != scene)) continue;
        // Counting continues past room: three matches with room for one store one root and return
        // 3.
        if (count < room) out[count] = root;
        ++count;
    }
    return count;
}

}  // namespace engine::di
