/*
 * Takes a won level from the pre-win state to the win window and on to the next level or a
 * restart. WinGame shows the first state and schedules ShowWinState; the buttons, or the forced
 * next level mode, then call the level controller and close the window. winGame blocks repeated
 * wins until a load starts.
 */
#include "level/flow/GameWinController.h"

#include "engine/di/Inject.h"
#include "level/flow/GameLevelController.h"
#include "ui/screens/GameWinView.h"

namespace Framework {

void GameWinController::Start() {
    engine::di::Inject(this);
    if (engine::IsAlive(gameLevelController)) {
        gameLevelController->OnLoadStarted().Add(this, &GameWinController::GameLevelController_OnLoadStarted);
        // The subscribed objects are kept apart from the injected fields, so OnDestroy removes the
        // handlers from the right ones.
        subscribedLevels = gameLevelController;
    }
    if (engine::IsAlive(gameWinView)) {
        gameWinView->NextBtnClickAction.Add(this, &GameWinController::GameWinView_NextBtnClickAction);
        gameWinView->RestartBtnClickAction.Add(this, &GameWinController::GameWinView_RestartBtnClickAction);
        subscribedView = gameWinView;
    }
}

void GameWinController::OnDestroy() {
    if (engine::IsAlive(subscribedLevels))
        subscribedLevels->OnLoadStarted().Remove(this, &GameWinController::GameLevelController_OnLoadStarted);
    if (engine::IsAlive(subscribedView)) {
        subscribedView->NextBtnClickAction.Remove(this, &GameWinController::GameWinView_NextBtnClickAction);
        subscribedView->RestartBtnClickAction.Remove(this, &GameWinController::GameWinView_RestartBtnClickAction);
    }
}

// May run twice for one load, which does no harm as it only clears the flag.
void GameWinController::GameLevelController_OnLoadStarted() { winGame = false; }

void GameWinController::WinGame() {
    if (winGame) return;
    winGame = true;
    // Shows the player's number, not the template's: they differ once levels are replayed.
    if (engine::IsAlive(gameWinView) && engine::IsAlive(gameLevelController))
        gameWinView->ShowLevelCompletedText(gameLevelController->FakeCurrentLevel());
    OnGameWin.Raise();
    if (engine::IsAlive(gameWinView)) gameWinView->ShowPreWinState();
    OnPreWinState.Raise();
    Invoke("ShowWinState", winstateTimeInSec);
}

void GameWinController::ShowWinState() {
    // Raised even without a view, so listeners still learn of the win state.
    OnWinState.Raise();
    if (!engine::IsAlive(gameWinView)) return;
    gameWinView->ShowWinState();
    if (gameWinView->ForceNextLevelMode()) GameWinView_NextBtnClickAction();
}

void GameWinController::GameWinView_NextBtnClickAction() {
    // Does nothing while a load is in process, yet the window closes all the same.
    if (engine::IsAlive(gameLevelController)) gameLevelController->LoadNextLevel(LevelLoaderVisualType::NONE, false);
    Close();
}

void GameWinController::GameWinView_RestartBtnClickAction() {
    if (engine::IsAlive(gameLevelController)) gameLevelController->Restart();
    Close();
}

void GameWinController::Close() {
    if (engine::IsAlive(gameWinView)) gameWinView->Hide();
    if (!OnWinWindowClosed.Empty()) OnWinWindowClosed.Raise();
}

}  // namespace Framework
