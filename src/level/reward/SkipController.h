#pragma once
// Lets the player skip the current level for a rewarded video: the skip button shows while a video
// is available; a video watched to the end moves the level controller on to the next level.
// Made and injected by the container on request; a screen hands it its button.
#include "engine/core/Notification.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Injections.h"
#include "level/flow/GameLevelController.h"
#include "services/ads/BaseAdSystem.h"
#include "ui/screens/ScreenButtons.h"

namespace Framework {

class SkipController : public Services::Ads::IRewardedVideoAdListener, public engine::di::IDisposable {
public:
    Services::Ads::BaseAdSystem* baseAdSystem = nullptr;  // injected
    GameLevelController* gameLevelController = nullptr;   // injected
    engine::Button* skipBtn = nullptr;
    engine::Notification<> LevelSkippedAction;

    static void DeclareInjections(engine::di::Injections<SkipController>& in) {
        in.Field(&SkipController::baseAdSystem)
            .Field(&SkipController::gameLevelController)
            .Method(&SkipController::Consturction);
    }

    // Called by the container once the fields are set: registers for the rewarded-video callbacks.
    void Consturction();
    void SetSkipBtn(engine::Button* button);
    void SkipBtnClickHandler();
    void SkipLevel();
    void StartLoadNextLevel();
    void Dispose() override;

    void OnRewardedVideoLoaded() override;
    void OnRewardedVideoShown() override {}
    void OnRewardedVideoFailedToLoad() override {}
    void OnRewardedVideoClosed(bool) override {}
    void OnRewardedVideoFinished(double amount, const std::string& name) override;

private:
    UI::ScreenButton click;
};

}  // namespace Framework
