/*
 * Connects an injected skip controller to this screen's button for as long as the component lives,
 * and disposes of it at the end.
 */
#include "level/reward/LevelSkipOffer.h"

#include "engine/di/Container.h"
#include "engine/di/Inject.h"
#include "level/reward/SkipController.h"

namespace Framework {

void LevelSkipOffer::Start() {
    engine::di::Inject(this);
    auto roots = engine::di::ContextRoot::RootsFor(this);
    if (!roots.empty()) owner = roots.front();
    if (!skipController) return;
    skipController->LevelSkippedAction.Add(this, &LevelSkipOffer::SkipController_LevelSkippedAction);
    skipController->SetSkipBtn(skipBtn);
}

// The raw pointer stays non-null after its container is disposed, so the owning root and its
// container are checked before OnDestroy touches the controller.
bool LevelSkipOffer::ControllerAlive() const {
    engine::di::ContextRoot* root = owner.Get();
    return skipController && root && root->MainContainer() && !root->MainContainer()->IsDisposed();
}

void LevelSkipOffer::OnDestroy() {
    if (!ControllerAlive()) return;
    skipController->LevelSkippedAction.Remove(this, &LevelSkipOffer::SkipController_LevelSkippedAction);
    skipController->Dispose();
}

}  // namespace Framework
