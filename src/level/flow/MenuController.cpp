/*
 * Listens to the level controller for the first load and to the view for the play button. The
 * press is passed on through the controller's own notification, so listeners such as LevelStarter
 * need not know the view. Start has to run before the level controller raises its first load
 * start.
 */
#include "level/flow/MenuController.h"

#include "engine/di/Inject.h"
#include "level/flow/GameLevelController.h"
#include "ui/screens/MenuView.h"

namespace Framework {

void MenuController::Start() {
    engine::di::Inject(this);
    if (engine::IsAlive(gameLevelController)) {
        gameLevelController->OnLoadStarted().Add(this, &MenuController::GameLevelController_OnLoadStarted);
        subscribedLevels = gameLevelController;
    }
    if (engine::IsAlive(menuView)) {
        menuView->PlayBtnClickedAction.Add(this, &MenuController::MenuView_PlayBtnClickedAction);
        subscribedMenu = menuView;
    }
}

void MenuController::OnDestroy() {
    if (engine::IsAlive(subscribedLevels))
        subscribedLevels->OnLoadStarted().Remove(this, &MenuController::GameLevelController_OnLoadStarted);
    if (engine::IsAlive(subscribedMenu))
        subscribedMenu->PlayBtnClickedAction.Remove(this, &MenuController::MenuView_PlayBtnClickedAction);
}

void MenuController::Show() {
    if (engine::IsAlive(menuView)) menuView->Show();
}

void MenuController::Close() {
    if (engine::IsAlive(menuView)) menuView->Close();
}

void MenuController::GameLevelController_OnLoadStarted() {
    // The flag lasts as long as this component, so restarts and later levels in the same scene do
    // not reopen the menu.
    if (!firstStart) return;
    Show();
    firstStart = false;
}

void MenuController::MenuView_PlayBtnClickedAction() {
    PlayBtnClickedAction.Raise();
    Close();
}

}  // namespace Framework
