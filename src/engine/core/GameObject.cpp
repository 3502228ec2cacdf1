/*
 * Keeps an object's own state and hands changes that affect callbacks to the engine. Switching the
 * active flag or adding a component updates the object first and calls the engine afterwards, so
 * waking code sees the finished change. Searches take the running scenes in list order and then
 * the persistent scene, and an object counts only while it and its ancestors are active. Physics
 * reports are passed on to the components that have awoken.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(const std::string& name, Scene* scene) : name(name), scene(scene), transformData(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    Engine& e = Engine::Current();
    return e.NewGameObject(name, scene ? scene : e.ActiveScene());
}

void GameObject::SetLayer(int l) {
    if (l < 0 || l > 31) {
        Log::Warning("layer " + std::to_string(l) + " of \"" + name + "\" is outside 0..31; kept " +
                     std::to_string(layer));
        return;
    }
    layer = l;
}

// Climbs to the root and stops at the first inactive object, so the cost grows with depth. Nothing
// is cached, and a change of parent shows at once.
bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transformData; t; t = t->Parent())
        if (!t->gameObject()->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf) return;
    // The engine is told only if the effective state changes. Under an inactive parent,
    // SetActive(true) gives false before and false after, so nothing wakes; the parent's own
    // activation later reaches this object.
    bool was = ActiveInHierarchy();
    activeSelf = active;
    bool now = ActiveInHierarchy();
    Engine& e = OwnerEngine();
    if (was && !now) e.HierarchyDeactivated(this);
    if (!was && now) e.HierarchyActivated(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set and the component stored before ComponentAdded, which may run Awake
    // straight away, and Awake may look up its object or sibling components.
    c->owner = this;
    components.push_back(std::move(component));
    Engine& e = OwnerEngine();
    e.ComponentAdded(c);
    return c;
}

// Appends matches scene by scene, in the order AllObjects gives. With firstOnly it returns at the
// first one.
static void CollectActive(std::vector<GameObject*>& out, bool firstOnly, const std::function<bool(GameObject*)>& match) {
    for (auto& s : Engine::Current().Scenes()) {
        if (!s->IsRunning()) continue;
        for (GameObject* go : s->AllObjects()) {
            if (go->ActiveInHierarchy() && match(go)) {
                out.push_back(go);
                if (firstOnly) return;
            }
        }
    }
    // The persistent scene is not in Scenes(), so it is searched separately, and last.
    if (Scene* p = Engine::Current().PersistentScene()) {
        for (GameObject* go : p->AllObjects())
            if (go->ActiveInHierarchy() && match(go)) {
                out.push_back(go);
                if (firstOnly) return;
            }
    }
}

namespace {

// The earliest made active object under `t` that matches, walked in place: a search every frame
// takes nothing from the heap.
template <typename F>
void EarliestUnder(Transform* t, const F& match, GameObject*& best) {
    GameObject* go = t->gameObject();
    // The whole tree has to be visited, since a child can be older than its parent: an object made
    // 4th may hang under one made 9th, and then the 4th wins.
    if (go->ActiveInHierarchy() && match(go) && (!best || go->CreationIndex() < best->CreationIndex())) best = go;
    for (Transform* c : t->Children()) EarliestUnder(c, match, best);
}

// The first match as CollectActive orders them: by scene, then by creation.
template <typename F>
GameObject* FirstActive(const F& match) {
    for (auto& s : Engine::Current().Scenes()) {
        if (!s->IsRunning()) continue;
        GameObject* best = nullptr;
        for (GameObject* r : s->RootObjects()) EarliestUnder(r->transform(), match, best);
        // A match in an earlier scene wins even if a later scene holds an older object.
        if (best) return best;
    }
    if (Scene* p = Engine::Current().PersistentScene()) {
        GameObject* best = nullptr;
        for (GameObject* r : p->RootObjects()) EarliestUnder(r->transform(), match, best);
        return best;
    }
    return nullptr;
}

}  // namespace

// Returns null when no active object has the name. The match is exact, and each call walks the
// trees again.
GameObject* GameObject::Find(const std::string& name) {
    return FirstActive([&](GameObject* go) { return go->Name() == name; });
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return FirstActive([&](GameObject* go) { return go->Tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    CollectActive(out, false, [&](GameObject* go) { return go->Tag() == tag; });
    return out;
}

template <typename F>
static void SendToAll(GameObject* go, F&& f) {
    // Index loop: a report may add components.
    for (size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (c->HasAwoken()) f(c);
    }
}

void GameObject::SendCollisionEnter(const Collision& collision) {
    SendToAll(this, [&](Component* c) { c->OnCollisionEnter(collision); });
}
void GameObject::SendCollisionExit(const Collision& collision) {
    SendToAll(this, [&](Component* c) { c->OnCollisionExit(collision); });
}
void GameObject::SendTriggerEnter(Collider* other) {
    SendToAll(this, [&](Component* c) { c->OnTriggerEnter(other); });
}
void GameObject::SendTriggerExit(Collider* other) {
    SendToAll(this, [&](Component* c) { c->OnTriggerExit(other); });
}

}  // namespace engine
