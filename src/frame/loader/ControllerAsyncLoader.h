#pragma once
// Loads a scene in the background and reports its progress to the loading view. Time is frozen
// from the request until the load begins. In single mode the loader's own scene goes with the
// load, so the steps after the switch run only for a loader that survives it.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/SceneManager.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Injections.h"
#include "frame/loader/ILoadingProgressListener.h"
#include "frame/loader/ISceneLoader.h"
#include "frame/loader/LoaderView.h"

#include <memory>
#include <string>

namespace Framework::Controllers::Loader {

class ControllerAsyncLoader : public engine::Component, public ISceneLoader, public engine::di::IDisposable {
public:
    // The background load stands at this progress while the scene waits for activation.
    static constexpr float LOADED_PROGRESS = 0.9f;

    // When set, StartLoad only records the request; LoadNextLevel performs it.
    bool waitingToStartLoading = false;

    void Start() override;
    void StartLoad(const std::string& sceneName, engine::LoadSceneMode mode) override;
    // Performs the recorded load.
    virtual void LoadNextLevel();
    // Forgets the loading view.
    void Dispose() override;

    Views::LoaderView* LoadingView() const { return loadingView; }
    const std::string& NameOfTheLoadedScene() const { return nameOfTheLoadedScene; }
    engine::LoadSceneMode LoadMode() const { return loadSceneMode; }

    static void DeclareInjections(engine::di::Injections<ControllerAsyncLoader>& in) {
        in.Field(&ControllerAsyncLoader::loadingView);
    }

protected:
    // Progress of the background load: 0 to 1, standing at 0.9 until the scene is activated.
    virtual float LoadProgress() const;

private:
    bool LoadIsDone() const;
    std::string LoadError() const;
    engine::Routine LoadRoutine();
    void ReportProgress(float progress);

    Views::LoaderView* loadingView = nullptr;
    Interfaces::ILoadingProgressListener* loadingProgressListener = nullptr;
    // The component that is the listener, to tell when it is gone.
    engine::WeakRef<engine::Component> listenerComponent;
    std::string nameOfTheLoadedScene;
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
    std::shared_ptr<engine::AsyncOperation> operation;
};

}  // namespace Framework::Controllers::Loader
