/*
 * Turns scene requests into calls on the injected loader and keeps the last requested name as the
 * current scene. The name is set before the loader is called, and even when there is no loader, so
 * it tells what was asked for, not what has finished loading.
 */
#include "frame/states/StateManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Inject.h"
#include "frame/loader/ISceneLoader.h"
#include "frame/states/IState.h"

namespace Framework::Managers::States {

void StateManager::Start() { engine::di::Inject(this); }

void StateManager::LoadState(Interfaces::IState* state) {
    if (state) state->Load();
}

bool StateManager::AdditionalScenesIsLoaded() const { return engine::SceneManager::SceneCount() > 1; }

void StateManager::ChangeScene(const std::string& sceneName) {
    currentSceneName = sceneName;
    if (loader) loader->StartLoad(sceneName, engine::LoadSceneMode::Single);
}

void StateManager::AddScene(const std::string& sceneName, bool unloadCurrent) {
    engine::Log::Info("ADDSCENE" + sceneName);
    // The unload reads currentSceneName, so it must come before the new name is stored.
    if (unloadCurrent && !currentSceneName.empty()) UnloadCurrentScene();
    currentSceneName = sceneName;
    if (loader) loader->StartLoad(sceneName, engine::LoadSceneMode::Additive);
}

void StateManager::ReloadCurrentScene() {
    if (currentSceneName.empty()) {
        // Going on would ask the loader for a scene without a name.
        engine::Log::Warning("StateManager: no scene has been requested yet, so there is none to reload");
        return;
    }
    // The argument is currentSceneName itself, passed by reference, so the assignment in AddScene
    // leaves it unchanged.
    AddScene(currentSceneName, true);
}

void StateManager::UnloadCurrentScene() {
    engine::Log::Info("UNLOAD" + currentSceneName);
    engine::SceneManager::UnloadSceneAsync(currentSceneName);
}

}  // namespace Framework::Managers::States
