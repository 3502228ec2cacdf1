// The engine's object lifecycle: registration, waking and enabling, deactivation and destruction.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
// Puts a parent before its children. With activeOnly an inactive object cuts off its whole branch,
// since nothing below it can be active in the hierarchy whatever its own flag says.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out, bool activeOnly) {
    if (activeOnly && !go->ActiveSelf()) return;
    out.push_back(go);
    for (Transform* c : go->transform()->Children()) CollectSubtree(c->gameObject(), out, activeOnly);
}
// Children come before their parent, so the root is the last entry. DestroyImmediate relies on
// that when it checks ids.back() against the root.
void CollectPostOrder(GameObject* go, std::vector<GameObject*>& out) {
    for (Transform* c : go->transform()->Children()) CollectPostOrder(c->gameObject(), out);
    out.push_back(go);
}
}  // namespace

// Hands out the pair of lists for the current nesting depth. A callback run during one walk can
// start another, and that one gets the next level instead of clearing lists still being iterated.
// The levels are held by pointer, so references to them survive growth of walkLists.
Engine::WalkLists& Engine::WalkScope::Take(Engine& e) {
    if (e.walkDepth == e.walkLists.size()) e.walkLists.push_back(std::make_unique<WalkLists>());
    WalkLists& lists = *e.walkLists[e.walkDepth++];
    lists.objects.clear();
    lists.ids.clear();
    return lists;
}
// When called during a walk this leaves walkRoom unchanged, so the next NewGameObject finds the
// room still too small and tries again. With walkRoom at 100, the 101st object asks for 202
// entries per list, and the next growth comes at the 203rd.
void Engine::MakeWalkRoom(size_t objects) {
    // Lists a walk is using now are left as they are: it may be iterating them.
    if (walkDepth > 0) return;
    while (walkLists.size() < ROOMY_WALK_LEVELS) walkLists.push_back(std::make_unique<WalkLists>());
    for (size_t level = 0; level < ROOMY_WALK_LEVELS; ++level) {
        walkLists[level]->objects.reserve(objects);
        walkLists[level]->ids.reserve(objects);
    }
    walkRoom = objects;
}

// Take runs once and its result goes to the second constructor, so objects and ids bind to the
// same level and the depth rises by one per scope.
Engine::WalkScope::WalkScope(Engine& e) : WalkScope(e, Take(e)) {}
Engine::WalkScope::WalkScope(Engine& e, WalkLists& lists) : objects(lists.objects), ids(lists.ids), engine(e) {}

// Ids count upwards and are not handed out again after an object is gone. A stored pointer with
// its id can therefore be checked through FindObject, even if a new object later takes the same
// address.
int32_t Engine::RegisterObject(Object* object) {
    int32_t id = ++nextObjectId;
    objectsById[id] = object;
    liveAddresses.insert(object);
    return id;
}

void Engine::UnregisterObject(Object* object) {
    objectsById.erase(object->GetInstanceID());
    liveAddresses.erase(object);
}

Object* Engine::FindObject(int32_t id) const {
    auto it = objectsById.find(id);
    return it == objectsById.end() ? nullptr : it->second;
}

// Built with plain new because the constructor is private to friends. The object starts as a root
// of its scene, if it has one, and ownedObjects holds the owning pointer until FreeGameObject
// erases it.
GameObject* Engine::NewGameObject(const std::string& name, Scene* scene) {
    std::unique_ptr<GameObject> go(new GameObject(name, scene));
    go->creationIndex = ++nextGameObjectIndex;
    GameObject* raw = go.get();
    if (scene) scene->AddRoot(raw);
    ownedObjects[raw] = std::move(go);
    if (ownedObjects.size() > walkRoom) MakeWalkRoom(ownedObjects.size() * 2);
    return raw;
}

// Changes the scene of this one object. Children and the root lists of both scenes are not touched
// here.
void Engine::MoveToScene(GameObject* go, Scene* scene) {
    go->scene = scene;
    listsDirty = true;
}

// Made on first request and kept outside the scenes list, so the loop that unloads scenes for a
// Single load does not come across it.
Scene* Engine::PersistentScene() {
    if (!persistentScene) persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    return persistentScene.get();
}

void Engine::ComponentAdded(Component* c) {
    c->sequence = ++nextSequence;
    // The slot is the component's index in allComponents, which lets ForgetComponent empty it
    // without a search. Code that moves entries must update it.
    c->listSlot = static_cast<uint32_t>(allComponents.size());
    allComponents.push_back(c);
    // The per-frame lists get their room in the frame that makes components, not when next rebuilt.
    if (updateList.capacity() < allComponents.capacity()) {
        updateList.reserve(allComponents.capacity());
        lateList.reserve(allComponents.capacity());
        fixedList.reserve(allComponents.capacity());
    }
    sortDirty = listsDirty = true;
    GameObject* go = c->gameObject();
    // Wakes the component at once only when it could already be live. During construction, in a
    // scene that is not running or under an inactive object it stays asleep until ActivateObjects
    // or HierarchyActivated reaches it.
    if (constructionDepth == 0 && go->GetScene() && go->GetScene()->IsRunning() && go->ActiveInHierarchy())
        AwakeComponent(c);
}

// Brings a component as far as its state allows: Awake once, OnEnable if it is enabled and active,
// then a queued start. Calling it again is harmless because the flags skip finished steps. The id
// is read first, since a callback may destroy the component and c must not be read after that.
void Engine::AwakeComponent(Component* c) {
    int32_t id = c->GetInstanceID();
    if (!c->awoken) {
        // Set before the call, so Awake is not run a second time if it leads back here, for
        // example by switching its object off and on.
        c->awoken = true;
        c->Awake();
        if (FindObject(id) != c) return;
    }
    GameObject* go = c->gameObject();
    // Activity is tested again here because Awake may have deactivated the object or disabled the
    // component.
    if (c->enabled && !c->enabledCalled && go->ActiveInHierarchy()) {
        c->enabledCalled = true;
        listsDirty = true;
        c->OnEnable();
        if (FindObject(id) != c) return;
    }
    if (c->enabled && !c->started) QueueStart(c);
}

// The id is stored beside the pointer so that a component destroyed before its start can be
// recognised.
void Engine::QueueStart(Component* c) {
    if (c->startQueued || c->started) return;
    c->startQueued = true;
    startQueue.emplace_back(c, c->GetInstanceID());
}

// OnDisable is paired with OnEnable through enabledCalled, so a component that was not enabled
// gets no callback. The flag is cleared first, which makes a nested call from OnDisable return at
// once.
void Engine::DisableComponent(Component* c) {
    if (!c->enabledCalled) return;
    c->enabledCalled = false;
    listsDirty = true;
    c->OnDisable();
}

void Engine::HierarchyActivated(GameObject* root) {
    if (!root->GetScene() || !root->GetScene()->IsRunning() || constructionDepth > 0) return;
    WalkScope walk(*this);
    std::vector<GameObject*>& objects = walk.objects;
    CollectSubtree(root, objects, true);
    for (GameObject* go : objects) {
        // The list was gathered before any callback ran, and an earlier Awake or OnEnable may have
        // switched this object off since.
        if (!go->ActiveInHierarchy()) continue;
        // The index and size are read afresh each turn because Awake may add components and move
        // the vector's storage. One added this way may have been woken by ComponentAdded already,
        // and AwakeComponent then has nothing to repeat.
        for (size_t i = 0; i < go->components.size(); ++i) AwakeComponent(go->components[i].get());
    }
    listsDirty = true;
}

void Engine::HierarchyDeactivated(GameObject* root) {
    WalkScope walk(*this);
    std::vector<GameObject*>& objects = walk.objects;
    // Takes inactive branches too. Their components are normally disabled already, and
    // DisableComponent passes over those.
    CollectSubtree(root, objects, false);
    for (GameObject* go : objects) {
        for (size_t i = 0; i < go->components.size(); ++i) {
            Component* c = go->components[i].get();
            DisableComponent(c);
            if (c->scheduled && scheduler->HasRoutines()) scheduler->StopRoutinesOf(c);
        }
    }
    listsDirty = true;
}

void Engine::ActivateScene(Scene* scene) {
    // Set before waking, because ComponentAdded tests it: a component added from Awake must see a
    // running scene to be woken itself.
    scene->running = true;
    ActivateObjects(scene->AllObjects());
}

void Engine::ActivateObjects(const std::vector<GameObject*>& objects) {
    // Wake and enable in execution order; starts come later, all together.
    std::vector<std::pair<Component*, int32_t>> comps;
    std::vector<Component*> sorted;
    for (GameObject* go : objects)
        if (go->ActiveInHierarchy())
            for (auto& c : go->components) sorted.push_back(c.get());
    // Sorting spans all the objects, not each one alone: a component of order -5 on the last
    // object wakes before one of order 0 on the first. Equal orders fall back to the instance id.
    std::stable_sort(sorted.begin(), sorted.end(), ByOrder);
    for (Component* c : sorted) comps.emplace_back(c, c->GetInstanceID());
    for (auto& [c, id] : comps) {
        // An earlier callback in this loop may have destroyed a later component, so each is looked
        // up by id before it is touched.
        if (FindObject(id) != c) continue;
        if (c->gameObject()->ActiveInHierarchy()) AwakeComponent(c);
    }
    listsDirty = true;
}

// Destruction is queued, not done here. A delay of zero or less marks the object at once and
// stores -1, which is due at the next ProcessDestroys. At game time 10 a delay of 2.5 stores 12.5,
// and the object is not marked yet.
void Engine::RequestDestroy(Object* object, float delay) {
    if (delay <= 0) {
        object->destroyRequested = true;
        destroyQueue.push_back({object, object->GetInstanceID(), -1});
    } else {
        destroyQueue.push_back({object, object->GetInstanceID(), time.gameTime + delay});
    }
}

// Runs OnDisable, then OnDestroy if the component had awoken, then frees it. Either callback may
// destroy the component itself, hence the id check after each.
void Engine::DestroyImmediate(Component* c) {
    int32_t id = c->GetInstanceID();
    DisableComponent(c);
    if (FindObject(id) != c) return;
    if (c->awoken && !c->destroyedCalled) {
        c->destroyedCalled = true;
        c->OnDestroy();
    }
    if (FindObject(id) != c) return;
    // The scheduler and the component list must drop their pointers before the erase below frees
    // the component.
    scheduler->Forget(c);
    ForgetComponent(c);
    listsDirty = true;
    auto& list = c->gameObject()->components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Works in passes over a list fixed at the start: every OnDisable in the tree runs before the
// first OnDestroy, and memory is released only after both. Ids are saved beside the pointers
// because callbacks may destroy members of the list early.
void Engine::DestroyImmediate(GameObject* go) {
    WalkScope walk(*this);
    std::vector<GameObject*>& objects = walk.objects;
    CollectPostOrder(go, objects);
    std::vector<int32_t>& ids = walk.ids;
    for (GameObject* o : objects) ids.push_back(o->GetInstanceID());
    auto alive = [&](size_t i) { return FindObject(ids[i]) == objects[i]; };
    // Disable, then destroy callbacks, children first.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!alive(i)) continue;
        objects[i]->destroyRequested = true;
        for (size_t k = 0; k < objects[i]->components.size(); ++k) DisableComponent(objects[i]->components[k].get());
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!alive(i)) continue;
        for (size_t k = 0; k < objects[i]->components.size(); ++k) {
            Component* c = objects[i]->components[k].get();
            c->destroyRequested = true;
            if (c->awoken && !c->destroyedCalled) {
                c->destroyedCalled = true;
                c->OnDestroy();
            }
        }
    }
    // A callback may have destroyed the root through a nested call. The root is last in
    // post-order, so its id is at the back.
    if (FindObject(ids.back()) != go) return;
    // Done while the parent still exists, so that its child list does not keep a pointer to the
    // freed root.
    go->transform()->DetachFromParent();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!alive(i)) continue;
        // The children in the list were freed earlier in this loop, so the pointers here are stale
        // and are dropped before the object goes.
        objects[i]->transformData.children.clear();
        objects[i]->transformData.parent = nullptr;
        FreeGameObject(objects[i]);
    }
}

void Engine::ForgetComponent(Component* c) {
    // Constant time: the slot is left empty and the next list rebuild closes it. A queued start
    // needs no removal, it is skipped once its id no longer finds the component.
    if (c->listSlot < allComponents.size() && allComponents[c->listSlot] == c) {
        allComponents[c->listSlot] = nullptr;
        ++componentHoles;
    }
}

// Runs no callbacks; DestroyImmediate has made them by now. References held by the scheduler, the
// component list and the scene's root list are removed before the owning pointer is erased.
void Engine::FreeGameObject(GameObject* go) {
    for (auto& c : go->components) {
        Component* raw = c.get();
        scheduler->Forget(raw);
        ForgetComponent(raw);
    }
    listsDirty = true;
    if (go->rootOf) go->rootOf->RemoveRoot(go);
    auto it = ownedObjects.find(go);
    if (it != ownedObjects.end()) {
        // Components go before their object.
        it->second->components.clear();
        ownedObjects.erase(it);
    }
}

// Callbacks may request more destroys, and further passes handle those in the same call. After 16
// passes the rest stays queued for the next call, which keeps an endless chain from hanging the
// frame.
void Engine::ProcessDestroys() {
    // Kept lists: frames that wait for a delayed destroy take nothing from the heap.
    for (int pass = 0; pass < 16 && !destroyQueue.empty(); ++pass) {
        destroyDue.clear();
        destroyLater.clear();
        for (auto& d : destroyQueue) (d.due < 0 || d.due <= time.gameTime ? destroyDue : destroyLater).push_back(d);
        // The queue keeps just the later entries before any callback runs, so new requests join it
        // and not the list being iterated. At game time 12.5 an entry due at 12.5 goes now and one
        // due at 12.6 stays.
        destroyQueue.swap(destroyLater);
        if (destroyDue.empty()) break;
        for (auto& d : destroyDue) {
            // Skips an object queued twice or already destroyed along with its parent.
            if (FindObject(d.id) != d.object) continue;
            if (auto* go = dynamic_cast<GameObject*>(d.object))
                DestroyImmediate(go);
            else if (auto* c = dynamic_cast<Component*>(d.object))
                DestroyImmediate(c);
        }
    }
}

}  // namespace engine
