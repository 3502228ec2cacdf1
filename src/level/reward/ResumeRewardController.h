#pragma once
// Offers, for a limited time, to watch a rewarded video in order to go on; reports success,
// failure or the end of the time to whoever listens.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/di/Injections.h"
#include "services/ads/BaseAdSystem.h"
#include "ui/screens/ResumeRewardView.h"

namespace Framework {

class ResumeRewardController : public engine::Component, public Services::Ads::IRewardedVideoAdListener {
public:
    static constexpr float DEFAULT_WAIT_TIME = 7.f;

    UI::ResumeRewardView* resumeRewardView = nullptr;     // injected
    Services::Ads::BaseAdSystem* baseAdSystem = nullptr;  // injected
    float resumeWaitTime = 0.f;
    float defResumeWaitTime = DEFAULT_WAIT_TIME;
    engine::Notification<> RewardShowedSucces;
    engine::Notification<> RewardShowedFailled;
    engine::Notification<> OnTimeEnd;
    bool isWork = false;

    static void DeclareInjections(engine::di::Injections<ResumeRewardController>& in) {
        in.Field(&ResumeRewardController::resumeRewardView).Field(&ResumeRewardController::baseAdSystem);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Show();
    void Hide();
    bool RewardIsLoaded();

    void OnRewardedVideoLoaded() override {}
    void OnRewardedVideoShown() override {}
    void OnRewardedVideoFailedToLoad() override {}
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoFinished(double amount, const std::string& name) override;

private:
    void ResumeRewardView_ResumeBtnClickedAction();
    UI::ResumeRewardView* subscribedView = nullptr;
};

}  // namespace Framework
