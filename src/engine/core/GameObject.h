#pragma once
// A scene object: name, tag, layer, active flag, a Transform and its components.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Scene;
struct Collision;
class Collider;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or in `scene`).
    static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(const std::string& n) { name = n; }
    const std::string& Tag() const { return tag; }
    void SetTag(const std::string& t) { tag = t; }
    bool CompareTag(const std::string& t) const { return tag == t; }
    int Layer() const { return layer; }
    void SetLayer(int l);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform* transform() { return &transformData; }
    const Transform* transform() const { return &transformData; }
    Scene* GetScene() const { return scene; }

    template <typename T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `out` (cleared first), so a caller that keeps its list finds without allocating.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Finding in loaded, running scenes; active objects only.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Reports from physics; they reach every component of the object, disabled ones too.
    void SendCollisionEnter(const Collision& collision);
    void SendCollisionExit(const Collision& collision);
    void SendTriggerEnter(Collider* other);
    void SendTriggerExit(Collider* other);

    // Creation order, used to order callbacks of equal execution order.
    uint64_t CreationIndex() const { return creationIndex; }

private:
    // Depth first, in child order; false once the visitor asked to stop. Recursion, so a walk needs
    // nothing from the heap.
    template <typename Visit>
    static bool VisitFrom(const GameObject* go, bool includeInactive, Visit& visit) {
        if (!visit(go)) return false;
        for (const Transform* t : go->transformData.Children()) {
            const GameObject* child = t->gameObject();
            if (!includeInactive && !child->activeSelf) continue;
            if (!VisitFrom(child, includeInactive, visit)) return false;
        }
        return true;
    }

    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(const std::string& name, Scene* scene);

    template <typename Visit>
    void ForEachInHierarchy(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        VisitFrom(this, includeInactive, visit);
    }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    Scene* scene = nullptr;
    Transform transformData;
    std::vector<std::unique_ptr<Component>> components;
    uint64_t creationIndex = 0;
    // Where this object sits in its scene's root list, while it is a root.
    Scene* rootOf = nullptr;
    size_t rootSlot = 0;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <typename T>
T* GameObject::AddComponent() {
    auto c = std::make_unique<T>();
    c->callbackMask = CallbackMaskOf<T>();
    return static_cast<T*>(AddComponent(std::move(c)));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInHierarchy(includeInactive, [&](const GameObject* go) {
        found = go->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    ForEachInHierarchy(includeInactive, [&](const GameObject* go) {
        for (auto& c : go->components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return true;
    });
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transformData; t; t = t->Parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
