/*
 * Combines two flags, level ready and level started, into one notification. A load start clears
 * both, a play press or StartLevel sets the second, and a load end sets the first; whichever
 * completes the pair raises LevelStarted. After the first play press firstStart is false, and a
 * load end then raises it alone.
 */
#include "level/flow/LevelStarter.h"

#include "engine/di/Inject.h"
#include "level/flow/GameLevelController.h"
#include "level/flow/MenuController.h"

namespace Framework {

void LevelStarter::Start() {
    engine::di::Inject(this);
    if (engine::IsAlive(gameLevelController)) {
        gameLevelController->OnLoadStarted().Add(this, &LevelStarter::GameLevelController_OnLoadStarted);
        gameLevelController->OnLoadFinished().Add(this, &LevelStarter::GameLevelController_OnLoadFinished);
        // Remembers the object actually subscribed to, so OnDestroy unsubscribes there even if the
        // public pointer has changed since.
        subscribedLevels = gameLevelController;
    }
    if (engine::IsAlive(menuController)) {
        menuController->PlayBtnClickedAction.Add(this, &LevelStarter::MenuController_PlayBtnClickedAction);
        subscribedMenu = menuController;
    }
}

void LevelStarter::OnDestroy() {
    if (engine::IsAlive(subscribedLevels)) {
        subscribedLevels->OnLoadStarted().Remove(this, &LevelStarter::GameLevelController_OnLoadStarted);
        subscribedLevels->OnLoadFinished().Remove(this, &LevelStarter::GameLevelController_OnLoadFinished);
    }
    if (engine::IsAlive(subscribedMenu))
        subscribedMenu->PlayBtnClickedAction.Remove(this, &LevelStarter::MenuController_PlayBtnClickedAction);
}

void LevelStarter::GameLevelController_OnLoadStarted() {
    levelIsReady = false;
    levelIsStarted = false;
}

void LevelStarter::MenuController_PlayBtnClickedAction() {
    levelIsStarted = true;
    if (levelIsReady) LevelStarted.Raise();
    firstStart = false;
}

// Leaves firstStart untouched: until play has been pressed once, a later load still waits for a
// press or another call.
void LevelStarter::StartLevel() {
    levelIsStarted = true;
    if (levelIsReady) LevelStarted.Raise();
}

void LevelStarter::GameLevelController_OnLoadFinished() {
    levelIsReady = true;
    if (!levelIsStarted && firstStart) return;
    levelIsStarted = true;
    LevelStarted.Raise();
}

}  // namespace Framework
