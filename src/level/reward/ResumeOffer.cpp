#include "level/reward/ResumeOffer.h"

#include "engine/core/GameObject.h"
#include "level/reward/ResumeRewardController.h"
#include "ui/anim/CountdownEffect.h"
#include "ui/screens/ResumeRewardView.h"

namespace Framework {

void ResumeOffer::Start() {
    if (engine::IsAlive(resumeRewardController)) {
        subscribedController = resumeRewardController;
        subscribedController->RewardShowedSucces.Add(this, &ResumeOffer::ResumeRewardController_RewardShowedSucces);
        subscribedController->RewardShowedFailled.Add(this, &ResumeOffer::ResumeRewardController_RewardShowedFailled);
        subscribedController->OnTimeEnd.Add(this, &ResumeOffer::ResumeRewardController_OnTimeEnd);
    }
    if (engine::IsAlive(resumeRewardView)) {
        subscribedView = resumeRewardView;
        subscribedView->ResumeBtnClickedAction.Add(this, &ResumeOffer::ResumeRewardView_ResumeBtnClickedAction);
    }
}

void ResumeOffer::OnDestroy() {
    if (engine::IsAlive(subscribedController)) {
        subscribedController->RewardShowedSucces.Remove(this, &ResumeOffer::ResumeRewardController_RewardShowedSucces);
        subscribedController->RewardShowedFailled.Remove(this, &ResumeOffer::ResumeRewardController_RewardShowedFailled);
        subscribedController->OnTimeEnd.Remove(this, &ResumeOffer::ResumeRewardController_OnTimeEnd);
    }
    if (engine::IsAlive(subscribedView))
        subscribedView->ResumeBtnClickedAction.Remove(this, &ResumeOffer::ResumeRewardView_ResumeBtnClickedAction);
}

void ResumeOffer::Open() {
    if (open) return;
    // An offer that cannot be granted would freeze on the press and never end: none is made.
    bool due = offers < maxOffers && engine::IsAlive(resumeRewardController) && resumeRewardController->RewardIsLoaded();
    if (!due) {
        OnDeclined.Raise();
        return;
    }
    ++offers;
    open = true;
    resumeRewardController->Show();
    if (engine::IsAlive(countdown)) {
        countdown->SetEnabled(true);
        countdown->StartEffect(resumeRewardController->defResumeWaitTime);
    }
}

void ResumeOffer::Decline() {
    if (!open) return;
    if (engine::IsAlive(resumeRewardController)) resumeRewardController->Hide();
    Close(false);
}

void ResumeOffer::ResumeRewardView_ResumeBtnClickedAction() {
    // The controller stops counting on the press; the seconds shown stop with it.
    if (open && engine::IsAlive(countdown)) countdown->SetEnabled(false);
}

void ResumeOffer::ResumeRewardController_RewardShowedSucces() {
    if (!open) return;  // a back-end may report one video twice
    resumeRewardController->Hide();
    Close(true);
}

void ResumeOffer::ResumeRewardController_RewardShowedFailled() {
    if (!open) return;
    resumeRewardController->Hide();
    Close(false);
}

void ResumeOffer::ResumeRewardController_OnTimeEnd() {
    if (open) Close(false);  // the controller has hidden the offer already
}

void ResumeOffer::Close(bool resumed) {
    open = false;
    if (engine::IsAlive(countdown)) countdown->CountDownEnd();
    if (resumed) {
        // The level goes on: the next loss switches the gate on again.
        if (engine::IsAlive(gate)) gate->SetActive(false);
        OnResumed.Raise();
    } else {
        OnDeclined.Raise();
    }
}

}  // namespace Framework
