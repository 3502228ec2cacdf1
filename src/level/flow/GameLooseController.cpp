/*
 * Plays a loss in two stages: LooseGame shows the first at once and schedules the second, after
 * which the restart button, or the view's forced restart mode, reloads the level and hides the
 * view.
 */
#include "level/flow/GameLooseController.h"

#include "engine/di/Inject.h"
#include "level/flow/GameLevelController.h"
#include "ui/screens/GameLooseView.h"

namespace Framework {

void GameLooseController::Start() {
    engine::di::Inject(this);
    if (engine::IsAlive(gameLooseView)) {
        gameLooseView->RestartBtnClickedAction.Add(this, &GameLooseController::GameLooseView_RestartBtnClickedAction);
        subscribedView = gameLooseView;
    }
}

void GameLooseController::OnDestroy() {
    // Uses the view Start subscribed to, even if gameLooseView has changed since.
    if (engine::IsAlive(subscribedView))
        subscribedView->RestartBtnClickedAction.Remove(this, &GameLooseController::GameLooseView_RestartBtnClickedAction);
}

void GameLooseController::LooseGame() {
    Loose1();
    // Loose2 is called by its name, so the string must follow a rename.
    Invoke("Loose2", loose2StageTime);
    OnLoose.Raise();
}

void GameLooseController::Loose1() {
    if (engine::IsAlive(gameLooseView)) gameLooseView->Show1State();
}

void GameLooseController::Loose2() {
    if (!engine::IsAlive(gameLooseView)) return;
    gameLooseView->Show2State();
    if (gameLooseView->ForceRestartMode()) GameLooseView_RestartBtnClickedAction();
}

void GameLooseController::GameLooseView_RestartBtnClickedAction() {
    if (engine::IsAlive(gameLevelController)) gameLevelController->Restart();
    if (engine::IsAlive(gameLooseView)) gameLooseView->Hide();
}

}  // namespace Framework
