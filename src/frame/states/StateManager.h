#pragma once
// Switches, adds, reloads and unloads scenes by name through the bound scene loader, remembering
// the name of the scene last requested.
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "frame/loader/ISceneLoader.h"

#include <string>

namespace Framework::Interfaces {
class IState;
}

namespace Framework::Managers::States {

class StateManager : public engine::Component {
public:
    void Start() override;

    void LoadState(Interfaces::IState* state);
    // More than one scene is loaded.
    bool AdditionalScenesIsLoaded() const;
    // Replaces all scenes with the named one.
    void ChangeScene(const std::string& sceneName);
    // Loads the named scene beside the others, first unloading the current one when asked.
    void AddScene(const std::string& sceneName, bool unloadCurrent);
    // Loads the current scene again beside the others, unloading the current one. Before any scene
    // was requested there is nothing to reload: it only warns.
    void ReloadCurrentScene();
    // Starts unloading the current scene in the background; the current name stays.
    void UnloadCurrentScene();

    // Empty until a scene is requested.
    const std::string& CurrentSceneName() const { return currentSceneName; }
    Controllers::Loader::ISceneLoader* Loader() const { return loader; }

    static void DeclareInjections(engine::di::Injections<StateManager>& in) { in.Field(&StateManager::loader); }

private:
    Controllers::Loader::ISceneLoader* loader = nullptr;
    std::string currentSceneName;
};

}  // namespace Framework::Managers::States
