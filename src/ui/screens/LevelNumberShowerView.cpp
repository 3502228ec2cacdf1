/*
 * Writes the shown level number into a text once at start and again whenever a load starts. The
 * controller it subscribed to is kept apart, so destruction takes the handler off that same one.
 */
#include "ui/screens/LevelNumberShowerView.h"

#include "engine/di/Inject.h"
#include "engine/ui/Text.h"
#include "services/flow/LevelControllerBase.h"
#include "ui/screens/ScreenButtons.h"

namespace Framework::UI {

void LevelNumberShowerView::Start() {
    // Injection comes first because Show and the subscription both read gameLevelController.
    engine::di::Inject(this);
    Show();
    if (engine::IsAlive(gameLevelController)) {
        gameLevelController->OnLoadStarted().Add(this, &LevelNumberShowerView::Show);
        subscribed = gameLevelController;
    }
}

void LevelNumberShowerView::OnDestroy() {
    if (engine::IsAlive(subscribed)) subscribed->OnLoadStarted().Remove(this, &LevelNumberShowerView::Show);
}

void LevelNumberShowerView::Show() {
    if (engine::IsAlive(levelTxt) && engine::IsAlive(gameLevelController))
        levelTxt->SetText("Level " + std::to_string(gameLevelController->FakeCurrentLevel()));
    SetShown(visual, true);
}

}  // namespace Framework::UI
