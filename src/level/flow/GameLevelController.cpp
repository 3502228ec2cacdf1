/*
 * Runs a level change as a chain of callbacks: LoadLevel starts the closing animation, its end
 * hands the template number to the loader, the loader's finish starts the opening animation, and
 * the end of that announces the level and clears loadingInProcess. While that flag is set, the
 * next, previous and restart calls return at once; LoadCurrentLevel and LoadLevel do not check it.
 * The animation handlers are added for each load and remove themselves, while the loader handler
 * stays from Start to OnDestroy.
 */
#include "level/flow/GameLevelController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Inject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level/flow/LevelLoaderPatchProvider.h"
#include "level/flow/LevelPrefabLoader.h"
#include "level/transition/LevelLoaderController.h"

#include <algorithm>
#include <memory>

namespace Framework {

using engine::PlayerPrefs;

void GameLevelController::Start() {
    // Injection comes first: levelLoader is null until then, and the loader must be listened to
    // before the first load below.
    engine::di::Inject(this);
    fakeCurrentLevel = PlayerPrefs::GetInt(FAKE_CURRENT_LEVEL_KEY, 1);
    currentLevel = PlayerPrefs::GetInt(CURRENT_LEVEL_KEY, 1);
    maxCompletedLevel = PlayerPrefs::GetInt(MAX_COMPLETED_LEVEL_KEY, 0);
    randomLevelNumberList = GetRandomLevelNumberList();
    if (engine::IsAlive(levelLoader)) {
        levelLoader->OnLoadFinished().Add(this, &GameLevelController::LevelPrefabLoader_OnLoadFinished);
        // Remembered apart from levelLoader, so OnDestroy unsubscribes from the same object even
        // if the public field changes.
        subscribedLoader = levelLoader;
    }
    LoadCurrentLevel(LevelLoaderVisualType::NONE);
}

void GameLevelController::OnDestroy() {
    if (engine::IsAlive(subscribedLoader))
        subscribedLoader->OnLoadFinished().Remove(this, &GameLevelController::LevelPrefabLoader_OnLoadFinished);
    // The object can go in the middle of a transition, so both animation handlers are removed,
    // whichever is pending.
    if (engine::IsAlive(levelLoaderController)) {
        levelLoaderController->LevelStartLoadingAnimEndAction.Remove(
            this, &GameLevelController::LevelLoaderController_LevelStartLoadingAnimEndAction);
        levelLoaderController->LevelEndLoadingAnimEndAction.Remove(
            this, &GameLevelController::LevelLoaderController_LevelEndLoadingAnimEndAction);
    }
}

// Both ends count: with the range 2 to 3 and 3 in notRepeatLevels the list is {2}. A minimum above
// the maximum gives an empty list.
std::vector<int32_t> GameLevelController::GetRandomLevelNumberList() const {
    std::vector<int32_t> list;
    for (int32_t n = minAfterMaxLevel; n <= maxAfterMaxLevel; ++n)
        if (std::find(notRepeatLevels.begin(), notRepeatLevels.end(), n) == notRepeatLevels.end()) list.push_back(n);
    return list;
}

void GameLevelController::SetCurrentLevel(int32_t level) {
    // The record takes the level being left, not the new one: going from 4 to 5 with a record of 3
    // stores 4.
    if (maxCompletedLevel < level) {
        maxCompletedLevel = currentLevel;
        PlayerPrefs::SetInt(MAX_COMPLETED_LEVEL_KEY, maxCompletedLevel);
    }
    // A level below 1 changes nothing here, so stepping back from level 1 stays on 1.
    if (level >= 1 && level <= maxLevel) {
        currentLevel = level;
        PlayerPrefs::SetInt(CURRENT_LEVEL_KEY, currentLevel);
    }
    if (level > maxLevel) {
        if (randomLevelNumberList.empty()) {
            // Nothing left to replay: the last authored level comes again rather than no level.
            engine::Log::Warning("GameLevelController: the replay list is empty; level " + std::to_string(maxLevel) +
                                 " is played again");
            currentLevel = maxLevel;
            return;
        }
        // The replayed level is not written to the store, so the stored current level remains as
        // it was.
        int index = engine::Random::Range(0, static_cast<int>(randomLevelNumberList.size()));
        currentLevel = randomLevelNumberList[static_cast<size_t>(index)];
    }
}

void GameLevelController::LoadCurrentLevel(LevelLoaderVisualType visualType) {
    // LoadLevel raises this again, so a listener must bear two start notifications for one load;
    // forced changes skip this one.
    onLevelLoadStarted.Raise();
    LoadLevel(currentLevel, visualType);
}

void GameLevelController::LoadNextLevel(LevelLoaderVisualType visualType, bool forced) {
    if (loadingInProcess) return;
    SetCurrentLevel(currentLevel + 1);
    // The shown number counts on even when a replay is picked: after level 5 of 5 the template may
    // be 2 while the player sees 6.
    fakeCurrentLevel = fakeCurrentLevel + 1;
    PlayerPrefs::SetInt(FAKE_CURRENT_LEVEL_KEY, fakeCurrentLevel);
    if (forced)
        LoadLevel(currentLevel, visualType);
    else
        LoadCurrentLevel(visualType);
}

void GameLevelController::LoadPrevLevel(LevelLoaderVisualType visualType, bool forced) {
    if (loadingInProcess) return;
    SetCurrentLevel(currentLevel - 1);
    fakeCurrentLevel = std::max(fakeCurrentLevel - 1, 1);
    PlayerPrefs::SetInt(FAKE_CURRENT_LEVEL_KEY, fakeCurrentLevel);
    if (forced)
        LoadLevel(currentLevel, visualType);
    else
        LoadCurrentLevel(visualType);
}

void GameLevelController::Restart() {
    if (loadingInProcess) return;
    // Reloads the template last loaded rather than currentLevel, which can be set without a load.
    LoadLevel(prefabLevelNumber, LevelLoaderVisualType::NONE);
    onLevelRestarted.Raise();
}

void GameLevelController::LoadLevel(int32_t templateNumber, LevelLoaderVisualType visualType) {
    loadingInProcess = true;
    prefabLevelNumber = templateNumber;
    onLevelLoadStarted.Raise();
    if (!engine::IsAlive(levelLoaderController)) {
        engine::Log::Error("GameLevelController: no transition controller is set; level " +
                           std::to_string(templateNumber) + " is not loaded");
        return;
    }
    levelLoaderController->LaunchLoadingStartAnim(visualType);
    // Added after the launch, so the end action has to be raised later than that call.
    levelLoaderController->LevelStartLoadingAnimEndAction.Add(
        this, &GameLevelController::LevelLoaderController_LevelStartLoadingAnimEndAction);
}

void GameLevelController::LevelLoaderController_LevelStartLoadingAnimEndAction() {
    // Removed first, or the next load would add it a second time and run the step twice.
    levelLoaderController->LevelStartLoadingAnimEndAction.Remove(
        this, &GameLevelController::LevelLoaderController_LevelStartLoadingAnimEndAction);
    if (engine::IsAlive(levelLoader)) levelLoader->LoadLevel(std::make_shared<LevelLoaderPatchProvider>(prefabLevelNumber));
}

void GameLevelController::LevelPrefabLoader_OnLoadFinished() {
    if (!engine::IsAlive(levelLoaderController)) return;
    levelLoaderController->LaunchLoadingEndAnim();
    levelLoaderController->LevelEndLoadingAnimEndAction.Add(
        this, &GameLevelController::LevelLoaderController_LevelEndLoadingAnimEndAction);
}

void GameLevelController::LevelLoaderController_LevelEndLoadingAnimEndAction() {
    levelLoaderController->LevelEndLoadingAnimEndAction.Remove(
        this, &GameLevelController::LevelLoaderController_LevelEndLoadingAnimEndAction);
    // Raised while loadingInProcess is still true: a listener that asks for the next level from
    // here is turned away.
    onLevelLoadFinished.Raise();
    loadingInProcess = false;
}

}  // namespace Framework
