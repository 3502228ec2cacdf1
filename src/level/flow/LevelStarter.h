#pragma once
// Turns the menu's play press and the end of the level load into one LevelStarted: the first level
// of a scene begins once both happened, whichever came last; later levels as soon as they load.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/di/Injections.h"
#include "level/flow/GameLevelController.h"
#include "level/flow/MenuController.h"

namespace Framework {

class LevelStarter : public engine::Component {
public:
    GameLevelController* gameLevelController = nullptr;  // injected
    MenuController* menuController = nullptr;            // injected
    bool levelIsReady = false;
    bool levelIsStarted = false;
    engine::Notification<> LevelStarted;
    bool firstStart = true;

    static void DeclareInjections(engine::di::Injections<LevelStarter>& in) {
        in.Field(&LevelStarter::gameLevelController).Field(&LevelStarter::menuController);
    }

    void Start() override;
    void OnDestroy() override;
    void StartLevel();

private:
    void GameLevelController_OnLoadStarted();
    void GameLevelController_OnLoadFinished();
    void MenuController_PlayBtnClickedAction();
    GameLevelController* subscribedLevels = nullptr;
    MenuController* subscribedMenu = nullptr;
};

}  // namespace Framework
