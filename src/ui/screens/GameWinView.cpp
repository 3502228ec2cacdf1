/*
 * Moves the win screen through its pre-win and win states and passes button clicks on as
 * notifications. ShowPreWinState comes first, since ShowWinState swaps the inner states without
 * turning on visual.
 */
#include "ui/screens/GameWinView.h"

#include "engine/di/Inject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace Framework::UI {

void GameWinView::Start() {
    engine::di::Inject(this);
    next.Attach(nextBtn, [this] { RaiseIfHeard(NextBtnClickAction); });
    restart.Attach(restartBtn, [this] { RaiseIfHeard(RestartBtnClickAction); });
}

void GameWinView::OnDestroy() {
    // The click handlers capture this, so they are detached before the view goes away.
    next.Detach();
    restart.Detach();
}

void GameWinView::ShowLevelCompletedText(int32_t _levelCompNumb) {
    if (!engine::IsAlive(levelTxt)) return;
    // Formatted on the stack: the win frame takes nothing from the heap.
    char line[64];
    auto written = fmt::format_to_n(line, sizeof line, "Level {} Completed", _levelCompNumb);
    // written.size is the length the whole text needs, which may exceed the buffer, so it is
    // capped at 64.
    levelTxt->SetText(std::string_view(line, std::min(written.size, sizeof line)));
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
