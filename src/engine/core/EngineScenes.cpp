// The engine's scenes: loading, activation and unloading.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"

#include <algorithm>

namespace engine {

Scene* Engine::CreateRunningScene(const std::string& name, int buildIndex) {
    scenes.push_back(std::make_unique<Scene>(name, buildIndex, true));
    return scenes.back().get();
}

// The new scene is in place before the event is raised, so listeners that ask for the active scene
// get it. Setting the same scene again raises nothing.
void Engine::SetActiveSceneInternal(Scene* scene) {
    Scene* old = activeScene;
    activeScene = scene;
    if (old != scene) activeSceneChanged.Raise(old, scene);
}

// Only records the request; ProcessSceneLoads does the work. The null pointer marks the scene as
// not built yet.
void Engine::QueueSceneLoad(const std::string& name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op, bool async) {
    pendingLoads.push_back({name, mode, std::move(op), async, nullptr, {}});
}

void Engine::QueueSceneUnload(Scene* scene, std::shared_ptr<AsyncOperation> op) {
    pendingUnloads.emplace_back(scene, std::move(op));
}

// Systems are told first, while the scene's objects still exist. Listeners of sceneUnloaded run
// after the objects are gone but before the scene leaves the list.
void Engine::UnloadScene(Scene* scene) {
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->SceneUnloading(*scene);
    // Iterates a copy because destroying a root removes it from the scene's own root list.
    for (GameObject* root : std::vector<GameObject*>(scene->RootObjects())) DestroyImmediate(root);
    scene->loaded = false;
    sceneUnloaded.Raise(scene);
    auto it = std::find_if(scenes.begin(), scenes.end(), [scene](auto& p) { return p.get() == scene; });
    // Holds the scene until the function returns, so it is freed after activeScene has stopped
    // pointing at it.
    std::unique_ptr<Scene> keep;
    if (it != scenes.end()) {
        keep = std::move(*it);
        scenes.erase(it);
    }
    // Falls back to the first running scene in the list, or to null if there is none. The
    // assignment is direct, so activeSceneChanged is not raised here.
    if (activeScene == scene) {
        activeScene = nullptr;
        for (auto& s : scenes)
            if (s->IsRunning()) {
                activeScene = s.get();
                break;
            }
    }
}

// Builds the scene without running it, so its components stay asleep until FinishSceneLoad. On
// failure the operation is marked done with its error and false tells the caller to drop the load.
bool Engine::BuildScene(PendingLoad& load) {
    auto fail = [&](const std::string& message) {
        Log::Error("scene load failed: " + message);
        loadErrors.push_back(message);
        load.op->error = message;
        load.op->done = true;
        return false;
    };
    if (!sceneBuilder) return fail("scene \"" + load.name + "\": this engine builds no scenes (it was given no scene builder)");
    auto scene = std::make_unique<Scene>(load.name, SceneManager::BuildIndexOf(load.name), false);
    Scene* raw = scene.get();
    scenes.push_back(std::move(scene));
    ISceneBuilder::Result built = sceneBuilder->Build(load.name, *raw);
    if (!built.error.empty()) {
        // A failed build may have left some objects behind. They are destroyed before their scene
        // is erased.
        for (GameObject* root : std::vector<GameObject*>(raw->RootObjects())) DestroyImmediate(root);
        scenes.erase(std::find_if(scenes.begin(), scenes.end(), [raw](auto& p) { return p.get() == raw; }));
        return fail(built.error);
    }
    load.builtObjects = std::move(built.objects);
    load.built = raw;
    // Built but not activated; FinishSceneLoad moves this to 1.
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
                // Unloading erases from the list and its callbacks may change it further, so the
                // scan starts again. Scenes that are not running, such as another load waiting for
                // activation, are left alone.
                i = 0;
            } else {
                ++i;
            }
        }
    }
    // A scene that replaces the others starts the physics clock afresh with its fresh simulation,
    // so its steps fall on the same frames whatever ran before it.
    if (load.mode == LoadSceneMode::Single) time.fixedAccumulator = 0;
    // Decided before activeScene is swapped below, since the test would otherwise look at the new
    // scene.
    bool becomesActive = load.mode == LoadSceneMode::Single || !activeScene || !activeScene->IsRunning();
    // Objects made while the new scene wakes (pools filled in Awake) belong to it, not to no scene.
    Scene* previous = activeScene;
    activeScene = scene;
    ActivateScene(scene);
    // Restored so that SetActiveSceneInternal sees the real old scene and reports it in the event.
    // For an additive load beside a running active scene this simply ends the temporary switch.
    activeScene = previous;
    if (becomesActive) SetActiveSceneInternal(scene);
    sceneLoaded.Raise(scene, load.mode);
    load.op->progress = 1.f;
    load.op->done = true;
}

// Unloads go first, then loads. Both queues are moved out beforehand, so requests made by
// callbacks land in the emptied members and wait for the next call.
void Engine::ProcessSceneLoads() {
    auto unloads = std::move(pendingUnloads);
    pendingUnloads.clear();
    for (auto& [scene, op] : unloads) {
        // The scene may have been unloaded since the request, for instance by a duplicate one. The
        // pointer is only compared, not followed, and the operation completes either way.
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
        // A synchronous load is built and finished in one call. An asynchronous one is built in
        // the first call, waits at progress 0.9, and is finished in a later call once
        // allowSceneActivation is set.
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
    // Appended instead of assigned, because callbacks may already have queued new loads here.
    for (auto& w : waiting) pendingLoads.push_back(std::move(w));
}

}  // namespace engine
