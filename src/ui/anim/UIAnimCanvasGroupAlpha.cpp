/*
 * Fills in the UIAnimBase steps with alpha changes on a CanvasGroup, and does nothing when the
 * object has none.
 */
#include "ui/anim/UIAnimCanvasGroupAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Framework::UI {

void UIAnimCanvasGroupAlpha::InitAnimComponents() {
    UIAnimBase::InitAnimComponents();
    // Looked up again on each enable, as the base calls this from both Awake and OnEnable.
    trans = gameObject()->GetComponent<engine::CanvasGroup>();
}

void UIAnimCanvasGroupAlpha::EnableAnim() {
    if (trans) trans->SetAlpha(enableAlpha);
}

void UIAnimCanvasGroupAlpha::PreAnim() {
    if (trans) engine::Tweens::Fade(trans, startAlpha, 0.f);
}

void UIAnimCanvasGroupAlpha::StartAnim() {
    if (trans) engine::Tweens::Fade(trans, endAlpha, animTime);
}

}  // namespace Framework::UI
