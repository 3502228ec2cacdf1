/*
 * Loads a scene in a coroutine while a view shows the progress. StartLoad stores the request and
 * stops scaled time; LoadNextLevel, called at once or later from outside, starts the routine that
 * sets time running again and polls the operation each frame.
 */
#include "frame/loader/ControllerAsyncLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Framework::Controllers::Loader {

void ControllerAsyncLoader::Start() {
    loadingProgressListener = nullptr;
    listenerComponent = {};
    if (!engine::IsAlive(loadingView)) return;
    loadingProgressListener = loadingView->gameObject()->GetComponent<Interfaces::ILoadingProgressListener>();
    // The interface pointer cannot tell whether its component was destroyed, so a weak reference
    // is kept beside it and tested before each report.
    listenerComponent = engine::WeakRef<engine::Component>(dynamic_cast<engine::Component*>(loadingProgressListener));
}

void ControllerAsyncLoader::StartLoad(const std::string& sceneName, engine::LoadSceneMode mode) {
    if (engine::IsAlive(loadingView)) loadingView->Load();
    // Scaled time stands still until LoadRoutine sets it to 1, also while waiting for
    // LoadNextLevel.
    engine::Time::SetTimeScale(0);
    loadSceneMode = mode;
    nameOfTheLoadedScene = sceneName;
    if (!waitingToStartLoading) LoadNextLevel();
}

void ControllerAsyncLoader::LoadNextLevel() { StartCoroutine(LoadRoutine()); }

void ControllerAsyncLoader::Dispose() { loadingView = nullptr; }

float ControllerAsyncLoader::LoadProgress() const { return operation ? operation->Progress() : 0.f; }

// With no operation the load counts as done, so the routine's loop cannot wait on null.
bool ControllerAsyncLoader::LoadIsDone() const { return !operation || operation->IsDone(); }

std::string ControllerAsyncLoader::LoadError() const { return operation ? operation->Error() : std::string(); }

void ControllerAsyncLoader::ReportProgress(float progress) {
    if (loadingProgressListener && listenerComponent) loadingProgressListener->SetLoadingProgress(progress);
}

engine::Routine ControllerAsyncLoader::LoadRoutine() {
    engine::Log::Info("Загрузка началась");
    engine::Time::SetTimeScale(1);
    operation = engine::SceneManager::LoadSceneAsync(nameOfTheLoadedScene, loadSceneMode);
    while (!LoadIsDone()) {
        // Half of LOADED_PROGRESS is reported as 0.5, and anything from LOADED_PROGRESS up as 1.
        ReportProgress(std::clamp(LoadProgress() / LOADED_PROGRESS, 0.f, 1.f));
        co_await engine::NextFrame{};
    }
    std::string error = LoadError();
    if (error.empty())
        engine::Log::Info("Загрузка завершилась");
    else
        engine::Log::Error("scene \"" + nameOfTheLoadedScene + "\" was not loaded: " + error);
    // Checked again, as the view may have been destroyed during the load.
    if (engine::IsAlive(loadingView)) loadingView->Unload();
}

}  // namespace Framework::Controllers::Loader
