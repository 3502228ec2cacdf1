/*
 * Injects the view and passes restart clicks on through RestartBtnClickedAction.
 */
#include "ui/screens/GameLooseView.h"

#include "engine/di/Inject.h"

namespace Framework::UI {

void GameLooseView::Start() {
    engine::di::Inject(this);
    restart.Attach(restartBtn, [this] { RaiseIfHeard(RestartBtnClickedAction); });
}

}  // namespace Framework::UI
