/*
 * Start fills the view and the level controller by injection; LooseGame is the entry point, which
 * runs Loose1 directly and Loose2 after a delay.
 */
#pragma once
// Ends a level as lost through the two-stage loss screen; its restart button reloads the level.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/di/Injections.h"
#include "services/flow/LooseControllerBase.h"
#include "level/flow/GameLevelController.h"
#include "ui/screens/GameLooseView.h"

namespace Framework {

class GameLooseController : public LooseControllerBase {
public:
    static constexpr float DEFAULT_SECOND_STAGE_TIME = 1.5f;

    UI::GameLooseView* gameLooseView = nullptr;          // injected
    GameLevelController* gameLevelController = nullptr;  // injected
    // Passed to Invoke as the wait between Loose1 and Loose2.
    float loose2StageTime = DEFAULT_SECOND_STAGE_TIME;

    static void DeclareInjections(engine::di::Injections<GameLooseController>& in) {
        in.Field(&GameLooseController::gameLooseView).Field(&GameLooseController::gameLevelController);
    }

    void Start() override;
    void OnDestroy() override;
    void LooseGame();
    void Loose1();
    void Loose2();

private:
    void GameLooseView_RestartBtnClickedAction();
    // The view whose button Start subscribed to, kept for OnDestroy; null when there was none.
    UI::GameLooseView* subscribedView = nullptr;
};

}  // namespace Framework
