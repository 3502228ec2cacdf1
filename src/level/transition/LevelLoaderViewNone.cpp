#include "level/transition/LevelLoaderViewNone.h"

namespace Framework {

void LevelLoaderViewNone::Activate() {
    LevelLoaderViewBase::Activate();
    SetShown(loaderVisual, true);
}

void LevelLoaderViewNone::LaunchEndLoadingAnim() {
    LevelLoaderViewBase::LaunchEndLoadingAnim();
    SetShown(loaderVisual, false);
}

}  // namespace Framework
