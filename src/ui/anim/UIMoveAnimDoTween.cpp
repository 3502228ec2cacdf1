#include "ui/anim/UIMoveAnimDoTween.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Framework::UI {

void UIMoveAnimDoTween::OnEnable() {
    if (engine::IsAlive(startPoint)) transform()->SetPosition(startPoint->transform()->Position());
    Invoke("PlayAnim", playDelay);
}

void UIMoveAnimDoTween::PlayAnim() {
    if (!engine::IsAlive(endPoint)) return;
    // Where the end point is now: the layout may have moved it since the enable.
    engine::Tweens::Move(transform(), endPoint->transform()->Position(), animTime)
        .SetSnapping(false)
        .SetEase(animEaseEffect);
}

}  // namespace Framework::UI
