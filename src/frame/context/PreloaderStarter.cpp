/*
 * Schedules the scene switch by method name, so renaming NewScene means changing the string too.
 */
#include "frame/context/PreloaderStarter.h"

#include "engine/core/SceneManager.h"

namespace Framework::Contexts {

void PreloaderStarter::Start() { Invoke("NewScene", loadTime); }

void PreloaderStarter::NewScene() { engine::SceneManager::LoadScene(nextSceneName, engine::LoadSceneMode::Single); }

}  // namespace Framework::Contexts
