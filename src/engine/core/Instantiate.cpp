/*
 * Copies an object tree in two phases and then wakes it. The first makes the objects and
 * components while engine construction is held open, so nothing wakes, and records in a map which
 * copy belongs to which source. The second copies the component fields with that map at hand, so
 * references inside the tree can be pointed at the copy. Once construction ends, the new objects
 * are activated together if their scene runs. The public functions differ in the scene, parent and
 * pose they pass on.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Copies a tree through the engine's construction steps (the engine lets it drive them).
class Instantiator {
public:
    static GameObject* CopyTree(const GameObject* src, Scene* scene, Transform* parent, CloneContext& clone,
                                std::vector<std::pair<const Component*, Component*>>& pairs,
                                std::vector<GameObject*>& made);
    static GameObject* Run(const GameObject* original, Scene* scene, Transform* parent, const glm::vec3* position,
                           const glm::quat* rotation);
};

// Copies one object, then calls itself for the children with the new object as parent, so made
// lists parents before children. Fields are not copied here, because a reference may lead to an
// object whose copy does not exist yet.
GameObject* Instantiator::CopyTree(const GameObject* src, Scene* scene, Transform* parent, CloneContext& clone,
                                   std::vector<std::pair<const Component*, Component*>>& pairs,
                                   std::vector<GameObject*>& made) {
    Engine& e = Engine::Current();
    GameObject* go = e.NewGameObject(src->Name(), scene);
    made.push_back(go);
    clone.remap[src] = go;
    go->SetTag(src->Tag());
    go->SetLayer(src->Layer());
    if (!src->ActiveSelf()) go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);
    const Transform* st = src->transform();
    // The local pose is written after parenting, so the copy sits relative to its new parent as
    // the source sits relative to its own.
    go->transform()->SetLocalPosition(st->LocalPosition());
    go->transform()->SetLocalRotation(st->LocalRotation());
    go->transform()->SetLocalScale(st->LocalScale());
    for (auto& c : src->Components()) {
        const TypeInfo* t = c->GetTypeInfo();
        if (!t || !t->factory) {
            // The reference lets typeid report the component's actual class, not the base class.
            const Component& unregistered = *c;
            Log::Error("instantiate \"" + src->Name() + "\": component type " + typeid(unregistered).name() +
                       " is not registered and is left out of the copy");
            continue;
        }
        // Construction is open, so ComponentAdded registers the copy without waking it. That
        // leaves time to disable it below before OnEnable could run.
        Component* copy = go->AddComponent(t->Create());
        if (!c->Enabled()) copy->SetEnabled(false);
        clone.remap[c.get()] = copy;
        pairs.emplace_back(c.get(), copy);
    }
    for (Transform* child : st->Children()) CopyTree(child->gameObject(), scene, go->transform(), clone, pairs, made);
    return go;
}

// Returns null if the original is missing or destroyed. A null scene means the parent's scene, or
// the active one when there is no parent either.
GameObject* Instantiator::Run(const GameObject* original, Scene* scene, Transform* parent, const glm::vec3* position,
                              const glm::quat* rotation) {
    if (!IsAlive(original)) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    Engine& e = Engine::Current();
    if (!scene) scene = parent ? parent->gameObject()->GetScene() : e.ActiveScene();
    CloneContext clone;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::vector<GameObject*> made;
    // The copy wakes only once it is whole and its references point into it.
    e.BeginConstruction();
    GameObject* root = CopyTree(original, scene, parent, clone, pairs, made);
    // Applied to the root after the tree is built; the children keep their local poses and move
    // with it.
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    // Needs the complete map: a field on the first child may refer to a component on the last.
    for (auto& [src, dst] : pairs) src->GetTypeInfo()->CopyFields(*src, *dst, clone);
    // Must come before activation. While construction is open, ComponentAdded would leave a
    // component added from Awake asleep.
    e.EndConstruction();
    // In a scene that is not running the copy stays asleep, and ActivateScene wakes it with the
    // rest.
    if (scene && scene->IsRunning()) e.ActivateObjects(made);
    return root;
}

// Without a position or rotation the copy keeps the original's local pose, now under the given
// parent.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return Instantiator::Run(original, nullptr, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return Instantiator::Run(original, nullptr, parent, &position, &rotation);
}

GameObject* InstantiateInto(const GameObject* original, Scene* scene, Transform* parent) {
    return Instantiator::Run(original, scene, parent, nullptr, nullptr);
}

}  // namespace engine
