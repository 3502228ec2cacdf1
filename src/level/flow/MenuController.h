#pragma once
// Opens the start menu on the first level load of the scene and reports its play button.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/di/Injections.h"
#include "level/flow/GameLevelController.h"
#include "ui/screens/MenuView.h"

namespace Framework {

class MenuController : public engine::Component {
public:
    UI::MenuView* menuView = nullptr;                     // injected
    GameLevelController* gameLevelController = nullptr;  // injected
    engine::Notification<> PlayBtnClickedAction;
    bool firstStart = true;

    static void DeclareInjections(engine::di::Injections<MenuController>& in) {
        in.Field(&MenuController::menuView).Field(&MenuController::gameLevelController);
    }

    void Start() override;
    void OnDestroy() override;
    void Show();
    void Close();

private:
    void GameLevelController_OnLoadStarted();
    void MenuView_PlayBtnClickedAction();
    GameLevelController* subscribedLevels = nullptr;
    UI::MenuView* subscribedMenu = nullptr;
};

}  // namespace Framework
