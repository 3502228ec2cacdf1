/*
 * Fills in the UIAnimBase steps with one scale factor for all axes.
 */
#include "ui/anim/UIAnimScale.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Framework::UI {

void UIAnimScale::InitAnimComponents() {
    UIAnimBase::InitAnimComponents();
    trans = transform();
}

// Set directly, with no tween, so the resting scale applies at once on enable and disable.
void UIAnimScale::EnableAnim() { trans->SetLocalScale(glm::vec3(enableScale)); }

void UIAnimScale::PreAnim() { engine::Tweens::Scale(trans, startScale, 0.f); }

void UIAnimScale::StartAnim() {
    engine::Tweens::Scale(trans, endScale, animTime).SetEase(animEndEase, easeOvershoot);
}

}  // namespace Framework::UI
