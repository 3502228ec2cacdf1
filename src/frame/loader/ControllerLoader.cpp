/*
 * Raises the view, freezes scaled time and records the request, then either performs the load at
 * once or leaves it to a later LoadNextLevel call.
 */
#include "frame/loader/ControllerLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Inject.h"

namespace Framework::Controllers::Loader {

void ControllerLoader::Start() { engine::di::Inject(this); }

void ControllerLoader::StartLoad(const std::string& sceneName, engine::LoadSceneMode mode) {
    if (engine::IsAlive(loadingView)) loadingView->Load();
    engine::Time::SetTimeScale(0);
    loadSceneMode = mode;
    nameOfTheLoadedScene = sceneName;
    if (!waitingToStartLoading) LoadNextLevel();
}

void ControllerLoader::LoadNextLevel() {
    engine::Log::Info("Загрузка началась");
    // Undoes the freeze made by StartLoad, so the new scene does not begin with time standing
    // still.
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(nameOfTheLoadedScene, loadSceneMode);
    if (engine::IsAlive(loadingView)) loadingView->Unload();
    engine::Log::Info("Загрузка завершилась");
}

void ControllerLoader::Dispose() { loadingView = nullptr; }

}  // namespace Framework::Controllers::Loader
