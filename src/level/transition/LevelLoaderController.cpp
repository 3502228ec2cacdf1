#include "level/transition/LevelLoaderController.h"

#include "engine/core/Log.h"
#include "level/transition/LevelLoaderScaledHole.h"
#include "level/transition/LevelLoaderViewFadeImage.h"
#include "level/transition/LevelLoaderViewNiceAnims.h"
#include "level/transition/LevelLoaderViewNone.h"

namespace Framework {

bool LevelLoaderController::LaunchLoadingStartAnim(LevelLoaderVisualType visualType) {
    if (!SetLevelLoaderType(visualType)) return false;
    currentLevelLoader->Activate();
    currentLevelLoader->LaunchStartLoadingAnim();
    return true;
}

void LevelLoaderController::LaunchLoadingEndAnim() {
    if (engine::IsAlive(currentLevelLoader)) currentLevelLoader->LaunchEndLoadingAnim();
}

bool LevelLoaderController::SetLevelLoaderType(LevelLoaderVisualType visualType) {
    LevelLoaderViewBase* view = GetLoaderType(visualType);
    if (!engine::IsAlive(view)) {
        engine::Log::Error("LevelLoaderController: no transition view for visual type " +
                           std::to_string(static_cast<int32_t>(visualType)));
        return false;
    }
    // One pair of handlers at a time, also when a change begins before the last one opened.
    Unsubscribe();
    currentLevelLoader = view;
    view->LevelStartLoadingAnimEndAction.Add(this, &LevelLoaderController::LevelLoaderView_LevelStartLoadingAnimEndAction);
    view->LevelEndLoadingAnimEndAction.Add(this, &LevelLoaderController::LevelLoaderView_LevelEndLoadingAnimEndAction);
    subscribedView = view;
    return true;
}

LevelLoaderViewBase* LevelLoaderController::GetLoaderType(LevelLoaderVisualType visualType) const {
    switch (visualType) {
    case LevelLoaderVisualType::NONE: return levelLoaderViewNone;
    case LevelLoaderVisualType::FADE: return levelLoaderViewFadeImage;
    case LevelLoaderVisualType::NICE_ANIM: return levelLoaderViewNiceAnims;
    case LevelLoaderVisualType::SCALED_HOLE: return levelLoaderScaledHole;
    }
    return nullptr;
}

void LevelLoaderController::LevelLoaderView_LevelStartLoadingAnimEndAction() { LevelStartLoadingAnimEndAction.Raise(); }

void LevelLoaderController::LevelLoaderView_LevelEndLoadingAnimEndAction() {
    LevelEndLoadingAnimEndAction.Raise();
    Unsubscribe();
}

void LevelLoaderController::Unsubscribe() {
    if (engine::IsAlive(subscribedView)) {
        subscribedView->LevelStartLoadingAnimEndAction.Remove(this, &LevelLoaderController::LevelLoaderView_LevelStartLoadingAnimEndAction);
        subscribedView->LevelEndLoadingAnimEndAction.Remove(this, &LevelLoaderController::LevelLoaderView_LevelEndLoadingAnimEndAction);
    }
    subscribedView = nullptr;
}

void LevelLoaderController::OnDestroy() { Unsubscribe(); }

}  // namespace Framework
