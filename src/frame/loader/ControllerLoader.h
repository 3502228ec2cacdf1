/*
 * Stores a request as a name and a mode and carries it out in a separate step, so the load can be
 * held back while the view is already up.
 */
#pragma once
// Loads a scene in one step, showing the loading view from the request until the load.
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Injections.h"
#include "frame/loader/ISceneLoader.h"
#include "frame/loader/LoaderView.h"

#include <string>

namespace Framework::Controllers::Loader {

class ControllerLoader : public engine::Component, public ISceneLoader, public engine::di::IDisposable {
public:
    // Read at the end of StartLoad: when true, time scale stays at 0 until LoadNextLevel is
    // called.
    bool waitingToStartLoading = false;

    void Start() override;
    void StartLoad(const std::string& sceneName, engine::LoadSceneMode mode) override;
    virtual void LoadNextLevel();
    void Dispose() override;

    Views::LoaderView* LoadingView() const { return loadingView; }
    const std::string& NameOfTheLoadedScene() const { return nameOfTheLoadedScene; }

    static void DeclareInjections(engine::di::Injections<ControllerLoader>& in) {
        in.Field(&ControllerLoader::loadingView);
    }

private:
    // Not owned. Null until Start injects it and again after Dispose; loading then goes on without
    // a view.
    Views::LoaderView* loadingView = nullptr;
    std::string nameOfTheLoadedScene;
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
};

}  // namespace Framework::Controllers::Loader
