#include "ui/screens/GameWinView.h"

#include "engine/di/Inject.h"
#include "engine/ui/Text.h"

namespace Framework::UI {

void GameWinView::Start() {
    engine::di::Inject(this);
    next.Attach(nextBtn, [this] { RaiseIfHeard(NextBtnClickAction); });
    restart.Attach(restartBtn, [this] { RaiseIfHeard(RestartBtnClickAction); });
}

void GameWinView::OnDestroy() {
    next.Detach();
    restart.Detach();
}

void GameWinView::ShowLevelCompletedText(int32_t _levelCompNumb) {
    if (engine::IsAlive(levelTxt)) levelTxt->SetText("Level " + std::to_string(_levelCompNumb) + " Completed");
}

void GameWinView::ShowPreWinState() {
    SetShown(visual, true);
    SetShown(preWinState, true);
    SetShown(winState, false);
}

void GameWinView::ShowWinState() {
    SetShown(preWinState, false);
    SetShown(winState, true);
}

void GameWinView::Hide() {
    SetShown(preWinState, false);
    SetShown(winState, false);
    SetShown(visual, false);
}

}  // namespace Framework::UI
