#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>

namespace engine {

namespace {
Engine* current = nullptr;
constexpr int MAX_PHYSICS_STEPS_PER_FRAME = 20;

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out, bool activeOnly) {
    if (activeOnly && !go->ActiveSelf()) return;
    out.push_back(go);
    for (Transform* c : go->transform()->Children()) CollectSubtree(c->gameObject(), out, activeOnly);
}
void CollectPostOrder(GameObject* go, std::vector<GameObject*>& out) {
    for (Transform* c : go->transform()->Children()) CollectPostOrder(c->gameObject(), out);
    out.push_back(go);
}
bool ByOrder(const Component* a, const Component* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    if (oa != ob) return oa < ob;
    return a->GetInstanceID() < b->GetInstanceID();
}
}  // namespace

Engine::Engine() {
    previous = current;
    current = this;
    assetDir = BLASTBACK_ASSET_DIR;
    scheduler = std::make_unique<Scheduler>(*this, time);
    templateScene = std::make_unique<Scene>("[Templates]", -1, false);
    scenes.push_back(std::make_unique<Scene>("Untitled", -1, true));
    activeScene = scenes.back().get();
}

Engine::~Engine() {
    // Scenes go first so their components see a complete engine while they are destroyed.
    while (!scenes.empty()) UnloadScene(scenes.back().get());
    if (persistentScene) {
        for (GameObject* root : std::vector<GameObject*>(persistentScene->RootObjects())) DestroyImmediate(root);
        persistentScene.reset();
    }
    Resources::ClearCache();
    SceneFile::ResetProjectSettings();
    for (GameObject* root : std::vector<GameObject*>(templateScene->RootObjects())) DestroyImmediate(root);
    scheduler->Clear();
    ownedObjects.clear();
    for (IEngineSystem* system : systems) system->addedTo = nullptr;
    systems.clear();
    // Newest first, so a facility's state may still use what it was made after.
    while (!states.empty()) states.pop_back();
    // Engines may end in any order: take this one out of the chain of current engines.
    if (current == this) {
        current = previous;
    } else {
        for (Engine* e = current; e; e = e->previous)
            if (e->previous == this) {
                e->previous = previous;
                break;
            }
    }
}

size_t Engine::NextStateSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

Engine& Engine::Current() {
    if (!current) {
        Log::Error("engine used before one was created");
        std::abort();
    }
    return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

// ---------------------------------------------------------------- objects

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

GameObject* Engine::NewGameObject(const std::string& name, Scene* scene) {
    std::unique_ptr<GameObject> go(new GameObject(name, scene));
    go->creationIndex = ++nextGameObjectIndex;
    GameObject* raw = go.get();
    if (scene) scene->AddRoot(raw);
    ownedObjects[raw] = std::move(go);
    return raw;
}

void Engine::MoveToScene(GameObject* go, Scene* scene) {
    go->scene = scene;
    listsDirty = true;
}

Scene* Engine::PersistentScene() {
    if (!persistentScene) persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    return persistentScene.get();
}

void Engine::ComponentAdded(Component* c) {
    c->sequence = ++nextSequence;
    c->listSlot = allComponents.size();
    allComponents.push_back(c);
    sortDirty = listsDirty = true;
    GameObject* go = c->gameObject();
    if (constructionDepth == 0 && go->GetScene() && go->GetScene()->IsRunning() && go->ActiveInHierarchy())
        AwakeComponent(c);
}

void Engine::AwakeComponent(Component* c) {
    int32_t id = c->GetInstanceID();
    if (!c->awoken) {
        c->awoken = true;
        c->Awake();
        if (FindObject(id) != c) return;
    }
    GameObject* go = c->gameObject();
    if (c->enabled && !c->enabledCalled && go->ActiveInHierarchy()) {
        c->enabledCalled = true;
        listsDirty = true;
        c->OnEnable();
        if (FindObject(id) != c) return;
    }
    if (c->enabled && !c->started) QueueStart(c);
}

void Engine::QueueStart(Component* c) {
    if (c->startQueued || c->started) return;
    c->startQueued = true;
    startQueue.emplace_back(c, c->GetInstanceID());
}

void Engine::DisableComponent(Component* c) {
    if (!c->enabledCalled) return;
    c->enabledCalled = false;
    listsDirty = true;
    c->OnDisable();
}

void Engine::HierarchyActivated(GameObject* root) {
    if (!root->GetScene() || !root->GetScene()->IsRunning() || constructionDepth > 0) return;
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects, true);
    for (GameObject* go : objects) {
        if (!go->ActiveInHierarchy()) continue;
        for (size_t i = 0; i < go->components.size(); ++i) AwakeComponent(go->components[i].get());
    }
    listsDirty = true;
}

void Engine::HierarchyDeactivated(GameObject* root) {
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects, false);
    for (GameObject* go : objects) {
        for (size_t i = 0; i < go->components.size(); ++i) {
            Component* c = go->components[i].get();
            DisableComponent(c);
            if (scheduler->HasRoutines()) scheduler->StopRoutinesOf(c);
        }
    }
    listsDirty = true;
}

void Engine::ActivateScene(Scene* scene) {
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
    std::stable_sort(sorted.begin(), sorted.end(), ByOrder);
    for (Component* c : sorted) comps.emplace_back(c, c->GetInstanceID());
    for (auto& [c, id] : comps) {
        if (FindObject(id) != c) continue;
        if (c->gameObject()->ActiveInHierarchy()) AwakeComponent(c);
    }
    listsDirty = true;
}

void Engine::RequestDestroy(Object* object, float delay) {
    if (delay <= 0) {
        object->destroyRequested = true;
        destroyQueue.push_back({object, object->GetInstanceID(), -1});
    } else {
        destroyQueue.push_back({object, object->GetInstanceID(), time.gameTime + delay});
    }
}

void Engine::DestroyImmediate(Component* c) {
    int32_t id = c->GetInstanceID();
    DisableComponent(c);
    if (FindObject(id) != c) return;
    if (c->awoken && !c->destroyedCalled) {
        c->destroyedCalled = true;
        c->OnDestroy();
    }
    if (FindObject(id) != c) return;
    scheduler->Forget(c);
    ForgetComponent(c);
    listsDirty = true;
    auto& list = c->gameObject()->components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyImmediate(GameObject* go) {
    std::vector<GameObject*> objects;
    CollectPostOrder(go, objects);
    std::vector<int32_t> ids;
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
    if (FindObject(ids.back()) != go) return;
    go->transform()->DetachFromParent();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!alive(i)) continue;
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

void Engine::ProcessDestroys() {
    for (int pass = 0; pass < 16 && !destroyQueue.empty(); ++pass) {
        std::vector<PendingDestroy> due, later;
        for (auto& d : destroyQueue) (d.due < 0 || d.due <= time.gameTime ? due : later).push_back(d);
        destroyQueue = std::move(later);
        if (due.empty()) break;
        for (auto& d : due) {
            if (FindObject(d.id) != d.object) continue;
            if (auto* go = dynamic_cast<GameObject*>(d.object))
                DestroyImmediate(go);
            else if (auto* c = dynamic_cast<Component*>(d.object))
                DestroyImmediate(c);
        }
    }
}

// ---------------------------------------------------------------- frame

IEngineSystem::~IEngineSystem() {
    if (addedTo) addedTo->RemoveSystem(this);
}

void Engine::AddSystem(IEngineSystem* system) {
    if (system->addedTo == this) return;
    if (system->addedTo) system->addedTo->RemoveSystem(system);
    // After every system of the same or an earlier phase.
    const FramePhase phase = system->Phase();
    auto at = std::find_if(systems.begin(), systems.end(), [phase](IEngineSystem* s) { return s->Phase() > phase; });
    systems.insert(at, system);
    system->addedTo = this;
}

void Engine::RemoveSystem(IEngineSystem* system) {
    if (system->addedTo != this) return;
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
    system->addedTo = nullptr;
}

void Engine::RunFrames(int count, float unscaledDelta) {
    for (int i = 0; i < count && !quitRequested; ++i) RunFrame(unscaledDelta);
}

void Engine::RunFrame(float unscaledDelta) {
    time.frameCount++;
    time.unscaledDeltaTime = unscaledDelta;
    time.deltaTime = CappedScaledDelta(unscaledDelta * time.timeScale);
    time.realTime += unscaledDelta;
    time.gameTime += time.deltaTime;

    for (size_t i = 0; i < systems.size(); ++i) systems[i]->PollInput();
    ProcessSceneLoads();
    RunPhysicsSteps();
    RunStarts();
    RunUpdate(CALLBACK_UPDATE, &Component::Update);
    scheduler->ResumeRoutines(false);
    scheduler->RunInvokes();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->UpdateTweens();
    RunUpdate(CALLBACK_LATE_UPDATE, &Component::LateUpdate);
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->LateFrame();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->Render();
    scheduler->ResumeRoutines(true);
    ProcessDestroys();
    scheduler->CleanupRoutines();
}

float Engine::CappedScaledDelta(float scaledDelta) const {
    // Too far behind (a long frame, or a tiny step): the frame counts only the scaled time the
    // physics steps can simulate, so game time and physics stay in step instead of spiralling.
    const double step = time.fixedDeltaTime;
    const double most = MAX_PHYSICS_STEPS_PER_FRAME * step - time.fixedAccumulator;
    if (scaledDelta > 0 && time.fixedAccumulator + scaledDelta >= (MAX_PHYSICS_STEPS_PER_FRAME + 1) * step)
        return static_cast<float>(std::max(most, 0.0));
    return scaledDelta;
}

void Engine::RunPhysicsSteps() {
    time.fixedAccumulator += time.deltaTime;
    int steps = 0;
    while (time.fixedAccumulator >= time.fixedDeltaTime) {
        if (steps == MAX_PHYSICS_STEPS_PER_FRAME) {
            // Only float rounding of the capped frame can leave a step over; it is not owed.
            time.fixedAccumulator = 0;
            break;
        }
        float step = time.fixedDeltaTime;
        time.inFixedStep = true;
        RunUpdate(CALLBACK_FIXED_UPDATE, &Component::FixedUpdate);
        for (size_t i = 0; i < systems.size(); ++i) systems[i]->PhysicsStep(step);
        time.inFixedStep = false;
        time.fixedAccumulator -= step;
        ++steps;
    }
}

void Engine::RunStarts() {
    for (int pass = 0; pass < 64 && !startQueue.empty(); ++pass) {
        std::vector<std::pair<Component*, int32_t>> batch;
        batch.swap(startQueue);
        std::vector<std::pair<Component*, int32_t>> live;
        for (auto& p : batch)
            if (FindObject(p.second) == p.first) live.push_back(p);
        std::stable_sort(live.begin(), live.end(), [](auto& a, auto& b) { return ByOrder(a.first, b.first); });
        for (auto& [c, id] : live) {
            if (FindObject(id) != c) continue;
            c->startQueued = false;
            if (c->started) continue;
            if (!c->enabledCalled) continue;  // disabled or inactive again: starts when re-enabled
            c->started = true;
            listsDirty = true;
            c->Start();
        }
    }
}

void Engine::RebuildLists() {
    if (componentHoles > 0 || sortDirty) {
        if (componentHoles > 0) std::erase(allComponents, nullptr);
        if (sortDirty) std::stable_sort(allComponents.begin(), allComponents.end(), ByOrder);
        for (size_t i = 0; i < allComponents.size(); ++i) allComponents[i]->listSlot = i;
        componentHoles = 0;
        sortDirty = false;
    }
    updateList.clear();
    lateList.clear();
    fixedList.clear();
    for (Component* c : allComponents) {
        if (!c->started || !c->enabledCalled) continue;
        Scene* s = c->gameObject()->GetScene();
        if (!s || !s->IsRunning()) continue;
        if (c->callbackMask & CALLBACK_UPDATE) updateList.push_back(c);
        if (c->callbackMask & CALLBACK_LATE_UPDATE) lateList.push_back(c);
        if (c->callbackMask & CALLBACK_FIXED_UPDATE) fixedList.push_back(c);
    }
    listsDirty = false;
}

const std::vector<Component*>& Engine::UpdateList() {
    if (listsDirty) RebuildLists();
    return updateList;
}

void Engine::RunUpdate(uint32_t bit, void (Component::*call)()) {
    if (listsDirty) RebuildLists();
    std::vector<Component*>& list = bit == CALLBACK_UPDATE ? updateList : bit == CALLBACK_LATE_UPDATE ? lateList : fixedList;
    updating = true;
    // The list is not rebuilt during the pass; nothing is freed before the end of the frame.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->enabledCalled) (c->*call)();
    }
    updating = false;
}

// ---------------------------------------------------------------- scenes

Scene* Engine::CreateRunningScene(const std::string& name, int buildIndex) {
    scenes.push_back(std::make_unique<Scene>(name, buildIndex, true));
    return scenes.back().get();
}

void Engine::SetActiveSceneInternal(Scene* scene) {
    Scene* old = activeScene;
    activeScene = scene;
    if (old != scene) activeSceneChanged.Raise(old, scene);
}

void Engine::QueueSceneLoad(const std::string& name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op, bool async) {
    pendingLoads.push_back({name, mode, std::move(op), async});
}

void Engine::QueueSceneUnload(Scene* scene, std::shared_ptr<AsyncOperation> op) {
    pendingUnloads.emplace_back(scene, std::move(op));
}

void Engine::UnloadScene(Scene* scene) {
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->SceneUnloading(*scene);
    for (GameObject* root : std::vector<GameObject*>(scene->RootObjects())) DestroyImmediate(root);
    scene->loaded = false;
    sceneUnloaded.Raise(scene);
    auto it = std::find_if(scenes.begin(), scenes.end(), [scene](auto& p) { return p.get() == scene; });
    std::unique_ptr<Scene> keep;
    if (it != scenes.end()) {
        keep = std::move(*it);
        scenes.erase(it);
    }
    if (activeScene == scene) {
        activeScene = nullptr;
        for (auto& s : scenes)
            if (s->IsRunning()) {
                activeScene = s.get();
                break;
            }
    }
}

bool Engine::BuildScene(PendingLoad& load) {
    auto fail = [&](const std::string& message) {
        Log::Error("scene load failed: " + message);
        loadErrors.push_back(message);
        load.op->error = message;
        load.op->done = true;
        return false;
    };
    std::string file = "Scenes/" + load.name + ".json";
    if (!std::filesystem::exists(Resources::FullPath(file))) return fail(file + ": scene \"" + load.name + "\" not found");
    auto scene = std::make_unique<Scene>(load.name, SceneManager::BuildIndexOf(load.name), false);
    Scene* raw = scene.get();
    scenes.push_back(std::move(scene));
    try {
        load.builtObjects = SceneFile::LoadScene(load.name, raw);
    } catch (const DataError& err) {
        for (GameObject* root : std::vector<GameObject*>(raw->RootObjects())) DestroyImmediate(root);
        scenes.erase(std::find_if(scenes.begin(), scenes.end(), [raw](auto& p) { return p.get() == raw; }));
        return fail(err.what());
    }
    load.built = raw;
    load.op->progress = 0.9f;
    return true;
}

void Engine::FinishSceneLoad(PendingLoad& load) {
    Scene* scene = load.built;
    if (load.mode == LoadSceneMode::Single) {
        for (size_t i = 0; i < scenes.size();) {
            Scene* s = scenes[i].get();
            if (s != scene && s->IsRunning()) {
                UnloadScene(s);
                i = 0;
            } else {
                ++i;
            }
        }
    }
    ActivateScene(scene);
    if (load.mode == LoadSceneMode::Single || !activeScene || !activeScene->IsRunning()) SetActiveSceneInternal(scene);
    sceneLoaded.Raise(scene, load.mode);
    load.op->progress = 1.f;
    load.op->done = true;
}

void Engine::ProcessSceneLoads() {
    auto unloads = std::move(pendingUnloads);
    pendingUnloads.clear();
    for (auto& [scene, op] : unloads) {
        bool loaded = std::any_of(scenes.begin(), scenes.end(), [s = scene](auto& p) { return p.get() == s; });
        if (loaded) UnloadScene(scene);
        op->progress = 1.f;
        op->done = true;
    }
    // Loads asked for during this step wait for the next frame.
    auto loads = std::move(pendingLoads);
    pendingLoads.clear();
    std::vector<PendingLoad> waiting;
    for (auto& load : loads) {
        if (!load.built) {
            if (!BuildScene(load)) continue;
            if (load.async) {
                waiting.push_back(std::move(load));
                continue;
            }
        } else if (!load.op->allowSceneActivation) {
            waiting.push_back(std::move(load));
            continue;
        }
        FinishSceneLoad(load);
    }
    for (auto& w : waiting) pendingLoads.push_back(std::move(w));
}

// ---------------------------------------------------------------- application state

template <typename F>
static void ForEachAwoken(Engine& e, F&& f) {
    std::vector<Component*> list;
    auto add = [&](Scene* s) {
        if (!s || !s->IsRunning()) return;
        for (GameObject* go : s->AllObjects())
            for (auto& c : go->Components())
                if (c->HasAwoken()) list.push_back(c.get());
    };
    for (auto& s : e.Scenes()) add(s.get());
    add(e.PersistentScene());
    std::vector<int32_t> ids;
    for (auto* c : list) ids.push_back(c->GetInstanceID());
    for (size_t i = 0; i < list.size(); ++i)
        if (e.FindObject(ids[i]) == list[i]) f(list[i]);
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachAwoken(*this, [&](Component* c) { c->OnApplicationFocus(focused); });
}
void Engine::SendApplicationPause(bool paused) {
    ForEachAwoken(*this, [&](Component* c) { c->OnApplicationPause(paused); });
}
void Engine::SendApplicationQuit() {
    ForEachAwoken(*this, [&](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
