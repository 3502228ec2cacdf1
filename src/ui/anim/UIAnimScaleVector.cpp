/*
 * Fills in the UIAnimBase steps with a separate scale factor for each axis.
 */
#include "ui/anim/UIAnimScaleVector.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Framework::UI {

void UIAnimScaleVector::InitAnimComponents() {
    UIAnimBase::InitAnimComponents();
    // The base's OnEnable calls this before EnableAnim, which needs trans.
    trans = transform();
}

void UIAnimScaleVector::EnableAnim() { trans->SetLocalScale(enableScale); }

void UIAnimScaleVector::PreAnim() { engine::Tweens::Scale(trans, startScale, 0.f); }

void UIAnimScaleVector::StartAnim() {
    engine::Tweens::Scale(trans, endScale, animTime).SetEase(animEndEase, easeOvershoot);
}

}  // namespace Framework::UI
