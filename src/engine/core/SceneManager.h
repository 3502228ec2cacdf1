#pragma once
// Loading, activating and unloading scenes by name or build number.
#include "engine/core/Notification.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// A background scene load or unload. Progress stops at 0.9 while the scene is loaded but waits
// for activation; it is 1 when done.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation() const { return allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation = allow; }
    // Empty when the load succeeded.
    const std::string& Error() const { return error; }

private:
    friend class SceneManager;
    friend class Engine;
    float progress = 0;
    bool done = false;
    bool allowSceneActivation = true;
    std::string error;
};

class SceneManager {
public:
    // Requests a load; it happens at the scene-load step of the next frame.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetSceneAt(int index);
    // Loaded scenes (template storage and the persistent scene not counted).
    static int SceneCount();

    // Makes an empty running scene at once (tests and tools).
    static Scene* CreateScene(const std::string& name);
    // Moves a root object to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* go);

    // Build list: scene names by build number.
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static int BuildIndexOf(const std::string& name);

    // Raised with (previous active, new active).
    static Notification<Scene*, Scene*>& ActiveSceneChanged();
    // Raised after a scene's objects woke and enabled, before they start.
    static Notification<Scene*, LoadSceneMode>& SceneLoaded();
    static Notification<Scene*>& SceneUnloaded();
};

}  // namespace engine
