/*
 * Passes play button clicks on to PlayBtnClickedAction once injection is done.
 */
#include "ui/screens/MenuView.h"

#include "engine/di/Inject.h"

namespace Framework::UI {

void MenuView::Start() {
    engine::di::Inject(this);
    play.Attach(playBtn, [this] { RaiseIfHeard(PlayBtnClickedAction); });
}

}  // namespace Framework::UI
