/*
 * Passes the request straight to the scene manager, leaving time scale untouched and keeping no
 * record of the name or mode.
 */
#include "frame/loader/DummyLoader.h"

#include "engine/core/Log.h"

namespace Framework::Controllers::Loader {

void DummyLoader::StartLoad(const std::string& sceneName, engine::LoadSceneMode mode) {
    engine::Log::Info("Загрузка началась");
    engine::SceneManager::LoadScene(sceneName, mode);
    engine::Log::Info("Загрузка завершилась");
}

}  // namespace Framework::Controllers::Loader
