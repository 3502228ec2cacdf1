/*
 * Holds the state and the announcements of winning a level. The view and the level controller
 * arrive by injection through DeclareInjections, while the notifications let other components
 * follow the stages of the win without knowing the view. The private handlers, one for a load
 * start and two for the buttons, match members of the injected partners.
 */
#pragma once
// Ends a level as won through the two-stage win screen; its next and restart buttons call back
// into the level controller.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/di/Injections.h"
#include "services/flow/WinControllerBase.h"
#include "level/flow/GameLevelController.h"
#include "ui/screens/GameWinView.h"

namespace Framework {

class GameWinController : public WinControllerBase {
public:
    static constexpr float DEFAULT_WIN_STATE_TIME = 2.f;

    UI::GameWinView* gameWinView = nullptr;              // injected
    GameLevelController* gameLevelController = nullptr;  // injected
    // Registered as a named field with the bounds 0 and 1e6, so scene data can replace the 2
    // second default.
    float winstateTimeInSec = DEFAULT_WIN_STATE_TIME;
    engine::Notification<> OnPreWinState;
    engine::Notification<> OnWinState;
    engine::Notification<> OnWinWindowClosed;
    bool winGame = false;

    static void DeclareInjections(engine::di::Injections<GameWinController>& in) {
        in.Field(&GameWinController::gameWinView).Field(&GameWinController::gameLevelController);
    }

    void Start() override;
    void OnDestroy() override;
    void WinGame();
    void Close();
    void ShowWinState();

private:
    void GameLevelController_OnLoadStarted();
    void GameWinView_NextBtnClickAction();
    void GameWinView_RestartBtnClickAction();
    GameLevelController* subscribedLevels = nullptr;
    UI::GameWinView* subscribedView = nullptr;
};

}  // namespace Framework
