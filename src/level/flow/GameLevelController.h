#pragma once
// Owns the level numbering of the framework flow: the template to load (current level), the
// number the player sees (shown level, which keeps counting past the last authored level), the
// furthest completed level, and the template last loaded. Drives every level change as one
// sequence: start notification, closing transition, template replaced, opening, finish.
#include "engine/core/Component.h"
#include "services/flow/LevelControllerBase.h"
#include "engine/core/Notification.h"
#include "engine/di/Injections.h"
#include "level/flow/ILoader.h"
#include "services/flow/LevelLoaderVisualType.h"
#include "level/flow/LevelPrefabLoader.h"

#include <cstdint>
#include <vector>

namespace Framework {

class LevelLoaderController;

class GameLevelController : public LevelControllerBase, public ILoader {
public:
    static constexpr const char* CURRENT_LEVEL_KEY = "currentLevel";
    static constexpr const char* MAX_COMPLETED_LEVEL_KEY = "maxCompletedLevel";
    static constexpr const char* FAKE_CURRENT_LEVEL_KEY = "fakeCurrentLevel";

    int32_t maxLevel = 1;
    LevelLoaderController* levelLoaderController = nullptr;
    LevelPrefabLoader* levelLoader = nullptr;  // injected
    int32_t minAfterMaxLevel = 2;
    int32_t maxAfterMaxLevel = 3;
    std::vector<int32_t> notRepeatLevels;
    std::vector<int32_t> randomLevelNumberList;
    engine::Notification<> onLevelLoadFinished;
    engine::Notification<> onLevelLoadStarted;
    engine::Notification<> onLevelRestarted;
    int32_t prefabLevelNumber = 0;
    int32_t fakeCurrentLevel = 0;
    int32_t maxCompletedLevel = 0;
    int32_t currentLevel = 0;
    bool loadingInProcess = false;
    int32_t randomLevelSeed = 1;

    static void DeclareInjections(engine::di::Injections<GameLevelController>& in) {
        in.Field(&GameLevelController::levelLoader);
    }

    int32_t CurrentLevel() const override { return currentLevel; }
    void SetCurrentLevelValue(int32_t value) { currentLevel = value; }
    int32_t MaxLevel() const { return maxLevel; }
    int32_t MaxCompletedLevel() const { return maxCompletedLevel; }
    int32_t FakeCurrentLevel() const override { return fakeCurrentLevel; }
    void SetFakeCurrentLevel(int32_t value) { fakeCurrentLevel = value; }
    int32_t PrefabLevelNumber() const override { return prefabLevelNumber; }
    engine::Notification<>& OnLoadFinished() override { return onLevelLoadFinished; }
    engine::Notification<>& OnLoadStarted() override { return onLevelLoadStarted; }
    engine::Notification<>& OnLevelRestarted() override { return onLevelRestarted; }

    void Start() override;
    void OnDestroy() override;

    void LoadCurrentLevel(LevelLoaderVisualType visualType);
    void LoadLevel(int32_t templateNumber, LevelLoaderVisualType visualType);
    void LoadNextLevel(LevelLoaderVisualType visualType, bool forced) override;
    void LoadPrevLevel(LevelLoaderVisualType visualType, bool forced) override;
    void Restart();
    void SetCurrentLevel(int32_t level);
    bool MaxLevelIsCompleted() const { return maxCompletedLevel == currentLevel; }
    std::vector<int32_t> GetRandomLevelNumberList() const;

    // The operations as scene data and timed calls name them (no visual type: NONE, not forced).
    void LoadNextLevelDefault() { LoadNextLevel(LevelLoaderVisualType::NONE, false); }

private:
    void LevelLoaderController_LevelStartLoadingAnimEndAction();
    void LevelLoaderController_LevelEndLoadingAnimEndAction();
    void LevelPrefabLoader_OnLoadFinished();

    LevelPrefabLoader* subscribedLoader = nullptr;
};

}  // namespace Framework
