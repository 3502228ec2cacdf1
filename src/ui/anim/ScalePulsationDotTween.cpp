/*
 * Starts an endless scale tween on enable and kills it on disable.
 */
#include "ui/anim/ScalePulsationDotTween.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Framework::UI {

void ScalePulsationDotTween::OnEnable() { StartAnimation(); }

void ScalePulsationDotTween::OnDisable() { StopAnimation(); }

void ScalePulsationDotTween::StartAnimation() {
    // -1 means loop without end; Yoyo plays every second pass backwards.
    engine::Tweens::Scale(transform(), endValue, duration).SetLoops(-1, engine::LoopType::Yoyo);
}

void ScalePulsationDotTween::StopAnimation() { engine::Tweens::Kill(transform(), false); }

}  // namespace Framework::UI
