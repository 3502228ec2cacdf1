#include "level/transition/LevelLoaderViewBase.h"

#include "engine/core/GameObject.h"

namespace Framework {

void LevelLoaderViewBase::SetShown(engine::GameObject* go, bool shown) {
    if (engine::IsAlive(go)) go->SetActive(shown);
}

void LevelLoaderViewBase::Activate() { SetShown(loaderVisual, true); }

// The timed calls name the operation, so the most derived version runs.
void LevelLoaderViewBase::LaunchStartLoadingAnim() { Invoke("FinishStartLoadingAnim", loadingStartAnimDuration); }

void LevelLoaderViewBase::FinishStartLoadingAnim() { LevelStartLoadingAnimEndAction.Raise(); }

void LevelLoaderViewBase::LaunchEndLoadingAnim() { Invoke("FinishEndLoadingAnim", loadingEndAnimDuration); }

void LevelLoaderViewBase::FinishEndLoadingAnim() { LevelEndLoadingAnimEndAction.Raise(); }

}  // namespace Framework
