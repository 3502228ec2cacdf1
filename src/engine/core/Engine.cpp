#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>

namespace engine {

namespace {
Engine* current = nullptr;
constexpr int MAX_PHYSICS_STEPS_PER_FRAME = 20;

}  // namespace

Engine::Engine(std::unique_ptr<ISceneBuilder> sceneBuilder) : sceneBuilder(std::move(sceneBuilder)) {
    previous = current;
    current = this;
    assetDir = BLASTBACK_ASSET_DIR;
    scheduler = std::make_unique<Scheduler>(*this, time);
    templateScene = std::make_unique<Scene>("[Templates]", -1, false);
    scenes.push_back(std::make_unique<Scene>("Untitled", -1, true));
    activeScene = scenes.back().get();
    startQueue.reserve(RESERVED_STARTS);
    startBatch.reserve(RESERVED_STARTS);
    startLive.reserve(RESERVED_STARTS);
    destroyQueue.reserve(RESERVED_DESTROYS);
    destroyDue.reserve(RESERVED_DESTROYS);
    destroyLater.reserve(RESERVED_DESTROYS);
}

Engine::~Engine() {
    // Scenes go first so their components see a complete engine while they are destroyed.
    while (!scenes.empty()) UnloadScene(scenes.back().get());
    if (persistentScene) {
        for (GameObject* root : std::vector<GameObject*>(persistentScene->RootObjects())) DestroyImmediate(root);
        persistentScene.reset();
    }
    // Caches of what was loaded for this engine let go while its objects still exist (a state
    // released here may still make another, so the list is read afresh each time).
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i]) states[i]->Release();
    sceneBuilder.reset();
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

    readingInput = true;
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->PollInput();
    readingInput = false;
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
    // The lists are kept, so starting pooled objects again takes nothing from the heap. The order is
    // total (instance ids differ), so an in-place sort gives the one a stable sort would.
    for (int pass = 0; pass < 64 && !startQueue.empty(); ++pass) {
        startBatch.clear();
        startBatch.swap(startQueue);
        startLive.clear();
        for (auto& p : startBatch)
            if (FindObject(p.second) == p.first) startLive.push_back(p);
        std::sort(startLive.begin(), startLive.end(), [](auto& a, auto& b) { return ByOrder(a.first, b.first); });
        for (auto& [c, id] : startLive) {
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
        if (sortDirty) std::sort(allComponents.begin(), allComponents.end(), ByOrder);  // a total order
        for (size_t i = 0; i < allComponents.size(); ++i) allComponents[i]->listSlot = static_cast<uint32_t>(i);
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
