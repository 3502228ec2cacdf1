#include "level/transition/LevelLoaderViewFadeImage.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Framework {

void LevelLoaderViewFadeImage::LaunchStartLoadingAnim() {
    LevelLoaderViewBase::LaunchStartLoadingAnim();
    if (engine::IsAlive(loadingImage)) engine::Tweens::Fade(loadingImage, 1.f, loadingStartAnimDuration);
    SetShown(loaderVisual, true);
}

void LevelLoaderViewFadeImage::FinishStartLoadingAnim() {
    // The timed call comes in the frame before the fade's last step: the level is replaced only
    // once the image fully covers it.
    if (engine::IsAlive(loadingImage)) engine::Tweens::Kill(loadingImage, true);
    LevelLoaderViewBase::FinishStartLoadingAnim();
}

void LevelLoaderViewFadeImage::LaunchEndLoadingAnim() {
    LevelLoaderViewBase::LaunchEndLoadingAnim();
    if (!engine::IsAlive(loadingImage)) return;
    engine::GameObject* visual = loaderVisual;
    engine::Tweens::Fade(loadingImage, 0.f, loadingEndAnimDuration).OnComplete([visual] { SetShown(visual, false); });
}

}  // namespace Framework
