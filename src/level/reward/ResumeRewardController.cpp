#include "level/reward/ResumeRewardController.h"

#include "engine/core/Time.h"
#include "engine/di/Inject.h"
#include "services/ads/BaseAdSystem.h"
#include "ui/screens/ResumeRewardView.h"

namespace Framework {

void ResumeRewardController::Start() {
    engine::di::Inject(this);
    if (engine::IsAlive(resumeRewardView)) {
        resumeRewardView->ResumeBtnClickedAction.Add(this, &ResumeRewardController::ResumeRewardView_ResumeBtnClickedAction);
        subscribedView = resumeRewardView;
    }
}

void ResumeRewardController::OnDestroy() {
    if (engine::IsAlive(subscribedView))
        subscribedView->ResumeBtnClickedAction.Remove(this, &ResumeRewardController::ResumeRewardView_ResumeBtnClickedAction);
    if (engine::IsAlive(baseAdSystem) && baseAdSystem->RewardedVideoListener() == this)
        baseAdSystem->SetRewardedVideoCallbacks(nullptr);
}

void ResumeRewardController::Show() {
    resumeWaitTime = 0.f;
    if (engine::IsAlive(resumeRewardView)) resumeRewardView->Show();
    isWork = true;
}

void ResumeRewardController::Hide() {
    isWork = false;
    if (engine::IsAlive(resumeRewardView)) resumeRewardView->Hide();
}

bool ResumeRewardController::RewardIsLoaded() { return engine::IsAlive(baseAdSystem) && baseAdSystem->rewardVideoIsLoaded(); }

void ResumeRewardController::Update() {
    if (!isWork) return;
    resumeWaitTime += engine::Time::DeltaTime();
    if (engine::IsAlive(resumeRewardView)) resumeRewardView->UpdateWaitTimeProgressView(resumeWaitTime / defResumeWaitTime);
    if (resumeWaitTime >= defResumeWaitTime) {
        Hide();
        OnTimeEnd.Raise();
    }
}

void ResumeRewardController::ResumeRewardView_ResumeBtnClickedAction() {
    if (engine::IsAlive(baseAdSystem)) {
        baseAdSystem->SetRewardedVideoCallbacks(this);
        baseAdSystem->ShowRewardedVideo([](bool) {});
    }
    isWork = false;
}

void ResumeRewardController::OnRewardedVideoClosed(bool finished) {
    if (finished)
        RewardShowedSucces.Raise();
    else
        RewardShowedFailled.Raise();
}

void ResumeRewardController::OnRewardedVideoFinished(double, const std::string&) { RewardShowedSucces.Raise(); }

}  // namespace Framework
