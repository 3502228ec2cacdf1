/*
 * Offers the current engine's scene functions as static calls and keeps no state of its own. Loads
 * and unloads go into the engine's queue with an AsyncOperation that carries the outcome, and
 * build numbers are first turned into names through the build list. A number or name that cannot
 * be resolved is logged; the async forms also return an operation that is already done and holds
 * the error.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>

namespace engine {

static Engine& E() { return Engine::Current(); }

static std::string NameOf(int buildIndex) {
    const auto& list = SceneManager::BuildList();
    // The range is tested as int, so a negative number is caught before it is used as an index. An
    // empty result tells the callers there is no such scene.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return list[buildIndex];
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // This operation is not returned, so the caller cannot follow the load; LoadSceneAsync is the
    // form for that.
    E().QueueSceneLoad(name, mode, std::make_shared<AsyncOperation>(), false);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Log::Error("no scene with build number " + std::to_string(buildIndex));
        return;
    }
    LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    E().QueueSceneLoad(name, mode, op, true);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        auto op = std::make_shared<AsyncOperation>();
        op->error = "no scene with build number " + std::to_string(buildIndex);
        // Marked done so that a caller polling IsDone does not wait forever; Error tells this from
        // a success.
        op->done = true;
        Log::Error(op->error);
        return op;
    }
    return LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // The name is resolved now, not when the queued unload is carried out.
    Scene* s = GetSceneByName(name);
    if (!s) {
        op->error = "scene \"" + name + "\" is not loaded";
        op->done = true;
        Log::Warning(op->error);
        return op;
    }
    E().QueueSceneUnload(s, op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return E().ActiveScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
    // On refusal the active scene stays as it was.
    if (!scene || !scene->IsLoaded() || !scene->IsRunning()) return false;
    E().SetActiveSceneInternal(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    // If several loaded scenes share a name, the first in the engine's list wins.
    for (auto& s : E().Scenes())
        if (s->Name() == name && s->IsLoaded()) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = E().Scenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[index].get();
}

int SceneManager::SceneCount() { return static_cast<int>(E().Scenes().size()); }

// A name outside the build list is allowed; its scene gets build number -1.
Scene* SceneManager::CreateScene(const std::string& name) { return E().CreateRunningScene(name, BuildIndexOf(name)); }

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Any object of a tree may be given: the whole tree moves, starting from its root.
    Transform* root = go->transform()->Root();
    GameObject* rootObject = root->gameObject();
    Scene* target = E().PersistentScene();
    if (rootObject->GetScene() == target) return;
    // Done before the move, while GetScene still gives the old scene.
    if (rootObject->GetScene()) rootObject->GetScene()->RemoveRoot(rootObject);
    std::function<void(Transform*)> move = [&](Transform* t) {
        // Each object is moved on its own, but only the top one joins the root list below.
        E().MoveToScene(t->gameObject(), target);
        for (auto* c : t->Children()) move(c);
    };
    move(root);
    target->AddRoot(rootObject);
}

void SceneManager::SetBuildList(std::vector<std::string> names) { E().BuildList() = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return E().BuildList(); }
int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& list = SceneManager::BuildList();
    auto it = std::find(list.begin(), list.end(), name);
    // With the list {"A", "B"}, "B" gives 1 and "C" gives -1; for a repeated name the first
    // position counts.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The lists belong to the engine, so a subscription reaches only the engine that was current when
// it was made.
Notification<Scene*, Scene*>& SceneManager::ActiveSceneChanged() { return E().activeSceneChanged; }
Notification<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() { return E().sceneLoaded; }
Notification<Scene*>& SceneManager::SceneUnloaded() { return E().sceneUnloaded; }

}  // namespace engine
