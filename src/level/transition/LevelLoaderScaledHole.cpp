#include "level/transition/LevelLoaderScaledHole.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Framework {

void LevelLoaderScaledHole::Activate() {
    LevelLoaderViewBase::Activate();
    if (!engine::IsAlive(scaledObj)) return;
    scaledObj->SetActive(true);
    scaledObj->transform()->SetLocalScale(glm::vec3(openScale));
}

void LevelLoaderScaledHole::LaunchStartLoadingAnim() {
    LevelLoaderViewBase::LaunchStartLoadingAnim();
    if (engine::IsAlive(scaledObj))
        engine::Tweens::Scale(scaledObj->transform(), closeScale, loadingStartAnimDuration).SetEase(closeAnimEase);
}

void LevelLoaderScaledHole::FinishStartLoadingAnim() {
    // The timed call comes in the frame before the tween's last step: the hole is shut before the
    // level is replaced.
    if (engine::IsAlive(scaledObj)) engine::Tweens::Kill(scaledObj->transform(), true);
    LevelLoaderViewBase::FinishStartLoadingAnim();
}

void LevelLoaderScaledHole::LaunchEndLoadingAnim() {
    LevelLoaderViewBase::LaunchEndLoadingAnim();
    if (engine::IsAlive(scaledObj))
        engine::Tweens::Scale(scaledObj->transform(), openScale, loadingEndAnimDuration).SetEase(openAnimEase);
}

void LevelLoaderScaledHole::FinishEndLoadingAnim() {
    LevelEndLoadingAnimEndAction.Raise();
    SetShown(scaledObj, false);
}

}  // namespace Framework
