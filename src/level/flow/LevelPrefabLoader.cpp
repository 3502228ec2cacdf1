#include "level/flow/LevelPrefabLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"

#include <glm/gtc/quaternion.hpp>

#include <exception>

namespace Framework {

void LevelPrefabLoader::Awake() { levelFolder = engine::GameObject::Find(levelFolderName); }

// Held at 0 for the whole load: the slow-motion effect climbs the time scale back every frame,
// which would let slivers of game time through while the level is being replaced.
void LevelPrefabLoader::LateUpdate() {
    if (loadsHoldingTime > 0) engine::Time::SetTimeScale(0.f);
}

void LevelPrefabLoader::OnDisable() { ReleaseTime(); }

void LevelPrefabLoader::OnDestroy() { ReleaseTime(); }

void LevelPrefabLoader::ReleaseTime() {
    // Stopped in the middle of a load (its scene replaced, its routine ended): time must not stay
    // frozen for whatever runs next.
    if (loadsHoldingTime > 0) engine::Time::SetTimeScale(1.f);
    loadsHoldingTime = 0;
}

void LevelPrefabLoader::LoadLevel(std::shared_ptr<const IPathProvider> pathProvider) {
    StartCoroutine(ClearAndLoadLevelCorun(std::move(pathProvider)));
}

engine::Routine LevelPrefabLoader::ClearAndLoadLevelCorun(std::shared_ptr<const IPathProvider> pathProvider) {
    engine::Time::SetTimeScale(0.f);
    ++loadsHoldingTime;
    ClearLevelFolderCorun();
    onLoadStarted.Raise();
    co_await LoadLevelCorun(pathProvider);
    --loadsHoldingTime;
    engine::Time::SetTimeScale(1.f);
    onLoadFinished.Raise();
}

void LevelPrefabLoader::ClearLevelFolderCorun() {
    engine::GameObject* folder = engine::GameObject::Find(levelFolderName);
    if (!folder) return;
    for (engine::Transform* child : folder->transform()->Children()) engine::Object::Destroy(child->gameObject());
}

engine::Routine LevelPrefabLoader::LoadLevelCorun(std::shared_ptr<const IPathProvider> pathProvider) {
    std::string path = pathProvider ? pathProvider->GetPath() : "";
    failedPath.clear();
    try {
        engine::GameObject* levelTemplate = engine::Resources::LoadOrThrow(path);
        engine::Transform* parent = engine::IsAlive(levelFolder) ? levelFolder->transform() : nullptr;
        engine::Instantiate(levelTemplate, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), parent);
    } catch (const std::exception& err) {
        // The load still ends, with an empty container: a frozen game waiting for ever is worse.
        failedPath = path;
        engine::Log::Error("LevelPrefabLoader: level template \"" + path + "\" cannot be loaded: " + err.what());
    }
    co_await engine::NextFrame{};
}

}  // namespace Framework
