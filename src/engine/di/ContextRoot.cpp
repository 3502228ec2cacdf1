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

ContextRoot::~ContextRoot() { Unregister(); }

void ContextRoot::Unregister() {
    auto& roots = LiveRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

void ContextRoot::Awake() {
    LiveRoots().push_back(this);
    try {
        SetupContainers();
    } catch (const std::exception& err) {
        // An error escaping the set-up must not take the scene load down with it.
        Log::Error("composition root \"" + gameObject()->Name() + "\": " + err.what());
    }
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
    std::vector<ContextRoot*> same, all;
    const Scene* scene = component && component->gameObject() ? component->gameObject()->GetScene() : nullptr;
    for (ContextRoot* root : LiveRoots()) {
        if (!IsAlive(root)) continue;
        all.push_back(root);
        if (root->gameObject()->GetScene() == scene) same.push_back(root);
    }
    return same.empty() ? all : same;
}

}  // namespace engine::di
