#pragma once
// The loss screen's offer to go on: when the level is lost (its gate object is switched on) it opens
// the resume controller's countdown with the seconds shown, at most `maxOffers` times a level and
// only while a rewarded video can be shown. The player's resume press freezes the seconds; a watched
// video raises OnResumed, a failed one, the time running out or "no thanks" raise OnDeclined.
// Scene data binds both to whatever goes on or ends the level (the body put back, the loss screen).
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

namespace engine {
class GameObject;
}

namespace Framework {

class ResumeRewardController;
namespace UI {
class ResumeRewardView;
class CountdownEffect;
}  // namespace UI

class ResumeOffer : public engine::Component {
public:
    ResumeRewardController* resumeRewardController = nullptr;
    UI::ResumeRewardView* resumeRewardView = nullptr;
    UI::CountdownEffect* countdown = nullptr;  // the seconds shown; frozen by the press
    engine::GameObject* gate = nullptr;        // switched on by the loss; switched off by a resume
    int maxOffers = 1;
    engine::Notification<> OnResumed;
    engine::Notification<> OnDeclined;

    void Start() override;
    void OnDestroy() override;

    // The level is lost: offer to go on, or, when no offer is due, decline at once.
    void Open();
    // The player turns the offer down ("no thanks"): the loss goes on as if the time had run out.
    void Decline();
    bool IsOpen() const { return open; }
    int Offers() const { return offers; }

private:
    void ResumeRewardView_ResumeBtnClickedAction();
    void ResumeRewardController_RewardShowedSucces();
    void ResumeRewardController_RewardShowedFailled();
    void ResumeRewardController_OnTimeEnd();
    void Close(bool resumed);

    ResumeRewardController* subscribedController = nullptr;
    UI::ResumeRewardView* subscribedView = nullptr;
    bool open = false;
    int offers = 0;
};

}  // namespace Framework
