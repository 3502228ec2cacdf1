#pragma once
// Replaces the content of the level container "[LEVEL_CONTAINER]" with a new instance of the level
// template its path provider names, holding game time at 0 while it works. Each load raises
// OnLoadStarted, then (a frame later) OnLoadFinished.
#include "engine/core/Component.h"
#include "level/flow/ILoader.h"
#include "level/flow/IPathProvider.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace Framework {

class LevelPrefabLoader : public engine::Component, public ILoader {
public:
    std::string levelFolderName = "[LEVEL_CONTAINER]";
    engine::GameObject* levelFolder = nullptr;

    engine::Notification<>& OnLoadFinished() override { return onLoadFinished; }
    engine::Notification<>& OnLoadStarted() override { return onLoadStarted; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts one load and returns at once.
    void LoadLevel(std::shared_ptr<const IPathProvider> pathProvider);
    engine::Routine ClearAndLoadLevelCorun(std::shared_ptr<const IPathProvider> pathProvider);
    // Destroys what the container holds (at the end of the frame, as every destruction).
    void ClearLevelFolderCorun();
    engine::Routine LoadLevelCorun(std::shared_ptr<const IPathProvider> pathProvider);

    // A load under way holds game time (from its start until the new level is in place).
    bool HoldsTime() const { return loadsHoldingTime > 0; }
    // The path of the last template that could not be loaded (empty when the last one loaded).
    const std::string& FailedPath() const { return failedPath; }

private:
    void ReleaseTime();

    engine::Notification<> onLoadFinished;
    engine::Notification<> onLoadStarted;
    int loadsHoldingTime = 0;  // loads under way that froze game time
    std::string failedPath;
};

}  // namespace Framework
