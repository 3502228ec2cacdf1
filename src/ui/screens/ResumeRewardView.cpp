/*
 * Relays resume clicks to a notification and wait progress to a value view. Show and Hide switch
 * the scene object that carries this component, not a separate visual.
 */
#include "ui/screens/ResumeRewardView.h"

#include "engine/core/GameObject.h"
#include "ui/BaseFloatValueView.h"

namespace Framework::UI {

void ResumeRewardView::Start() {
    // This view asks for no injection.
    resume.Attach(resumeBtn, [this] { RaiseIfHeard(ResumeBtnClickedAction); });
}

void ResumeRewardView::Show() { gameObject()->SetActive(true); }

void ResumeRewardView::Hide() { gameObject()->SetActive(false); }

// The value is handed on unchanged, with no clamping here.
void ResumeRewardView::UpdateWaitTimeProgressView(float _progress) {
    if (engine::IsAlive(baseFloatValueView)) baseFloatValueView->SetNormalizedValue(_progress);
}

}  // namespace Framework::UI
