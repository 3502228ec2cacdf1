/*
 * Restarts from zero scale on each enable and springs to endFloatScale within one second.
 */
#include "ui/anim/UIFailButtonAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Framework::UI {

void UIFailButtonAnim::OnEnable() {
    transform()->SetLocalScale(glm::vec3(0.f));
    engine::Tweens::Scale(transform(), endFloatScale, 1.f).SetEase(engine::Ease::OutElastic);
}

}  // namespace Framework::UI
