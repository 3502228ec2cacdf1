#include "level/transition/LevelLoaderViewNiceAnims.h"

namespace Framework {

void LevelLoaderViewNiceAnims::Activate() {
    LevelLoaderViewBase::Activate();
    SetShown(loaderVisual, true);
}

void LevelLoaderViewNiceAnims::LaunchStartLoadingAnim() {
    LevelLoaderViewBase::LaunchStartLoadingAnim();
    SetShown(PreStartLoadingAnim, true);
    SetShown(EndLoadingAnim, false);
    SetShown(loadingInProcess, false);
}

void LevelLoaderViewNiceAnims::FinishStartLoadingAnim() {
    LevelStartLoadingAnimEndAction.Raise();
    SetShown(PreStartLoadingAnim, false);
    SetShown(EndLoadingAnim, false);
    SetShown(loadingInProcess, true);
}

void LevelLoaderViewNiceAnims::LaunchEndLoadingAnim() {
    LevelLoaderViewBase::LaunchEndLoadingAnim();
    SetShown(EndLoadingAnim, true);
    SetShown(PreStartLoadingAnim, false);
    SetShown(loadingInProcess, false);
}

void LevelLoaderViewNiceAnims::FinishEndLoadingAnim() {
    LevelEndLoadingAnimEndAction.Raise();
    SetShown(loaderVisual, false);
}

}  // namespace Framework
