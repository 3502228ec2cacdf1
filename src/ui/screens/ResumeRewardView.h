#pragma once
// The offer to go on after a rewarded video: a resume button and a progress view of the time left.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "ui/screens/ScreenButtons.h"

namespace Framework::UI {

class BaseFloatValueView;

class ResumeRewardView : public engine::Component {
public:
    engine::Button* resumeBtn = nullptr;
    BaseFloatValueView* baseFloatValueView = nullptr;
    engine::Notification<> ResumeBtnClickedAction;

    void Start() override;
    void OnDestroy() override { resume.Detach(); }
    // Switch the view's own scene object on and off.
    void Show();
    void Hide();
    void UpdateWaitTimeProgressView(float _progress);

private:
    ScreenButton resume;
};

}  // namespace Framework::UI
