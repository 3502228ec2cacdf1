#include "level/reward/SkipController.h"

#include "engine/core/GameObject.h"
#include "level/flow/GameLevelController.h"
#include "services/ads/BaseAdSystem.h"

namespace Framework {

void SkipController::Consturction() {
    if (engine::IsAlive(baseAdSystem)) baseAdSystem->SetRewardedVideoCallbacks(this);
}

void SkipController::SetSkipBtn(engine::Button* button) {
    skipBtn = button;
    if (!engine::IsAlive(skipBtn)) return;
    if (!engine::IsAlive(baseAdSystem) || !baseAdSystem->rewardVideoIsLoaded()) skipBtn->gameObject()->SetActive(false);
    click.Attach(skipBtn, [this] { SkipBtnClickHandler(); });
}

void SkipController::SkipBtnClickHandler() {
    if (!engine::IsAlive(baseAdSystem) || !baseAdSystem->rewardVideoIsLoaded()) return;
    SkipLevel();
    // One request per button, until a button is handed over again.
    click.Detach();
}

void SkipController::SkipLevel() {
    if (engine::IsAlive(baseAdSystem)) baseAdSystem->ShowRewardedVideo([](bool) {});
}

void SkipController::StartLoadNextLevel() {
    // Before the numbering changes: listeners still see the skipped level's numbers.
    LevelSkippedAction.Raise();
    if (engine::IsAlive(gameLevelController)) gameLevelController->LoadNextLevel(LevelLoaderVisualType::NONE, false);
}

void SkipController::OnRewardedVideoLoaded() {
    if (engine::IsAlive(skipBtn)) skipBtn->gameObject()->SetActive(true);
}

void SkipController::OnRewardedVideoFinished(double, const std::string&) { StartLoadNextLevel(); }

void SkipController::Dispose() {
    click.Detach();
    // The service keeps one listener: it must not call a controller that is gone.
    if (engine::IsAlive(baseAdSystem) && baseAdSystem->RewardedVideoListener() == this)
        baseAdSystem->SetRewardedVideoCallbacks(nullptr);
    baseAdSystem = nullptr;
    gameLevelController = nullptr;
}

}  // namespace Framework
